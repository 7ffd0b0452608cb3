/*
 * Shared drawing helpers that work directly on the caller's canvas and leave their pen and brush
 * settings on it. FillUncovered relies on PaintsWholeBounds() being true only for children that
 * really paint all of their bounds, as the area beneath them is left unpainted.
 */
#include "platform/ui/paint.h"

#include <vector>

#include "platform/ui/forms.h"

void FillUncovered(TCanvas& canvas, const TRect& r, const TWinControl& parent, TPoint offset) {
  std::vector<TRect> parts{r}, rest;
  for (const TControl* c : parent.Controls()) {
    if (parts.empty()) break;
    if (!c->Visible() || c->Width() <= 0 || c->Height() <= 0 || !c->PaintsWholeBounds()) continue;
    const TRect b = c->BoundsRect().Offset(offset.X, offset.Y);
    rest.clear();
    // Cuts b out of each remaining piece. A piece (0, 0, 10, 10) and a child at (2, 3, 8, 7) leave
    // (0, 0, 10, 3), (0, 7, 10, 10), (0, 3, 2, 7) and (8, 3, 10, 7), which don't overlap.
    for (const TRect& p : parts) {
      if (p.Intersect(b).IsEmpty()) {
        rest.push_back(p);
        continue;
      }
      // What is left of p: the bands above and below b, then beside it.
      const int top = std::max(p.Top, b.Top), bottom = std::min(p.Bottom, b.Bottom);
      if (p.Top < b.Top) rest.push_back(Rect(p.Left, p.Top, p.Right, b.Top));
      if (b.Bottom < p.Bottom) rest.push_back(Rect(p.Left, b.Bottom, p.Right, p.Bottom));
      if (p.Left < b.Left) rest.push_back(Rect(p.Left, top, b.Left, bottom));
      if (b.Right < p.Right) rest.push_back(Rect(b.Right, top, p.Right, bottom));
    }
    parts.swap(rest);
  }
  for (const TRect& p : parts) canvas.FillRect(p);
}

TRect DrawButtonFace(TCanvas& canvas, const TRect& r, bool down) {
  canvas.Pen = TPen{clWindowFrame, 1, psSolid};
  canvas.Brush.Color = clBtnFace;
  canvas.Brush.Style = bsSolid;
  canvas.Rectangle(r);
  TRect in = r.Inflate(-1, -1);
  if (in.IsEmpty()) return in;
  if (down) {
    canvas.Brush.Color = clBtnShadow;
    canvas.FillRect(Rect(in.Left, in.Top, in.Right, in.Top + 1));
    canvas.FillRect(Rect(in.Left, in.Top, in.Left + 1, in.Bottom));
  } else {
    TRect ring = in;
    canvas.Frame3D(ring, clBtnHighlight, clBtnShadow, 1);
  }
  // For r = (0, 0, 20, 20) the content is (1, 1, 18, 18), or (2, 2, 19, 19) when down.
  TRect content = Rect(r.Left + 1, r.Top + 1, r.Right - 2, r.Bottom - 2);
  if (down) content = content.Offset(1, 1);
  return content;
}

void DrawBevel(TCanvas& canvas, TRect& r, TBevelCut cut, int width) {
  if (cut == bvNone || width <= 0) return;
  if (cut == bvSpace) {
    r = r.Inflate(-width, -width);
    return;
  }
  if (cut == bvRaised)
    canvas.Frame3D(r, clBtnHighlight, clBtnShadow, width);
  else
    canvas.Frame3D(r, clBtnShadow, clBtnHighlight, width);
}

TRect SystemMenuBoxRect(const TForm&) { return Rect(3, 3, 3 + 18, 3 + 17); }
