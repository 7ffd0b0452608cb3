/*
 * Paints a player's status marks straight onto the given canvas, leaving its pen and brush
 * changed.
 */
#include "club/playermarks.h"

void DrawPlayerMarks(const TPlayerStatus& status, TCanvas& canvas, int W, int H) {
  const TColor yellow = RgbColor(255, 255, 0);
  const TColor red = RgbColor(255, 0, 0);
  canvas.Pen.Color = clBlack;
  canvas.Pen.Width = 1;
  canvas.Pen.Style = psSolid;
  canvas.Brush.Style = bsSolid;

  // k carries on from the yellow boxes, so after two yellows at x 2 and 10 the ban box starts at
  // 18.
  int k = 0;
  canvas.Brush.Color = yellow;
  for (int i = 0; i < status.Yellows; ++i, ++k) canvas.Rectangle(8 * k + 2, H - 10, 8 * k + 8, H - 2);
  canvas.Brush.Color = red;
  if (status.RedBan > 0) canvas.Rectangle(8 * k + 2, H - 10, 8 * k + 8, H - 2);
  if (status.InjuryWeeks > 0) canvas.Rectangle(W - 10, H - 10, W - 2, H - 2);
  if (static_cast<int>(status.Knock) != 0) {
    canvas.FillRect({W - 11, 3, W - 2, 6});
    canvas.FillRect({W - 8, 0, W - 5, 9});
  }
}
