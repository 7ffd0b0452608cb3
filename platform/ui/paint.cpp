/*
 * Shared drawing helpers for controls: a button face, which returns where its content goes, bevel
 * rings that shrink the caller's rectangle, and a fixed system-menu box.
 */
#include "platform/ui/paint.h"

#include "platform/ui/forms.h"

TRect DrawButtonFace(TCanvas& canvas, const TRect& r, bool down) {
  canvas.Pen = TPen{clWindowFrame, 1, psSolid};
  canvas.Brush.Color = clBtnFace;
  canvas.Brush.Style = bsSolid;
  canvas.Rectangle(r);
  TRect in = r.Inflate(-1, -1);
  // An r two pixels wide has no interior left for the bevel.
  if (in.IsEmpty()) return in;
  if (down) {
    canvas.Brush.Color = clBtnShadow;
    canvas.FillRect(Rect(in.Left, in.Top, in.Right, in.Top + 1));
    canvas.FillRect(Rect(in.Left, in.Top, in.Left + 1, in.Bottom));
  } else {
    TRect ring = in;
    canvas.Frame3D(ring, clBtnHighlight, clBtnShadow, 1);
  }
  // For r 0,0,20,20 this gives 1,1,18,18, or 2,2,19,19 when down.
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
