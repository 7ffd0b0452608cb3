// Plain drawn glyphs for the frame's buttons while the picture folder lacks
// their pictures, so the column never shows empty buttons.
#include "frame/glyphs.h"

#include "platform/draw/canvas.h"

namespace {

// Side of the square bitmap in pixels. The drawings use fixed coordinates inside 0 to 24 and do
// not scale with it.
constexpr int kSize = 24;

void Disk(TCanvas& c) {
  c.Brush = TBrush{clNavy, bsSolid, nullptr};
  c.Pen = TPen{clBlack, 1, psSolid};
  c.Rectangle(3, 3, 21, 21);
  c.Brush.Color = clSilver;
  c.FillRect(Rect(8, 4, 16, 10));
  c.Brush.Color = clNavy;
  c.FillRect(Rect(13, 5, 15, 9));
  c.Brush.Color = clWhite;
  c.FillRect(Rect(6, 13, 18, 20));
}

void Info(TCanvas& c) {
  c.Brush = TBrush{clBlue, bsSolid, nullptr};
  c.Pen = TPen{clNavy, 1, psSolid};
  c.Ellipse(Rect(2, 2, 22, 22));
  // The dot and the stem of the letter i, followed by its upper and lower serifs.
  c.Brush.Color = clWhite;
  c.FillRect(Rect(11, 6, 13, 8));
  c.FillRect(Rect(11, 10, 13, 18));
  c.FillRect(Rect(9, 10, 11, 11));
  c.FillRect(Rect(9, 17, 15, 18));
}

void Exit(TCanvas& c) {
  c.Brush = TBrush{clMaroon, bsSolid, nullptr};
  c.Pen = TPen{clBlack, 1, psSolid};
  c.Rectangle(3, 2, 13, 22);
  c.Brush.Color = clYellow;
  c.FillRect(Rect(10, 11, 12, 13));
  c.Brush.Color = clGreen;
  // The shaft runs from x 14 to 20 and overlaps the arrow head, which starts at 18 and has its tip
  // at 22, so no gap shows between them.
  c.FillRect(Rect(14, 11, 20, 13));
  c.Polygon({{18, 7}, {22, 12}, {18, 17}});
}

}  // namespace

bool StandInGlyph(const std::string& name, TBitmap& bmp) {
  // An unknown name leaves the function pointer null, and the caller's bitmap is then untouched.
  void (*draw)(TCanvas&) = name == "DISK" ? Disk : name == "INFO" ? Info : name == "EXIT" ? Exit : nullptr;
  if (!draw) return false;
  bmp = TBitmap(kSize, kSize);
  TCanvas& c = bmp.Canvas();
  // The background is filled before drawing, because none of the shapes covers the whole square.
  c.Brush = TBrush{clWhite, bsSolid, nullptr};
  c.FillRect(Rect(0, 0, kSize, kSize));
  draw(c);
  return true;
}
