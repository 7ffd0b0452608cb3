/*
 * Paints the shared pieces of the standard controls and works out where a point falls on a scroll
 * bar. PartsOf splits a bar's rectangle into two arrow buttons, a track and a thumb; drawing, hit
 * testing and thumb dragging all start from that split, so what is painted and what reacts to the
 * mouse agree. No state is kept here: the caller passes the rectangle and scroll state each time
 * and applies the resulting position itself.
 */
#include "platform/ui/ctlpaint.h"

#include <algorithm>

#include "platform/ui/paint.h"

void DrawFieldFrame(TCanvas& canvas, TRect& r) {
  canvas.Frame3D(r, clBtnShadow, clBtnHighlight, 1);
  canvas.Frame3D(r, cl3DDkShadow, cl3DLight, 1);
}

// Inverts every second pixel along the edges, so drawing the same frame again over unchanged
// pixels takes it away.
void DrawFocusFrame(TCanvas& canvas, const TRect& r) {
  if (r.IsEmpty()) return;
  auto dot = [&](int x, int y) {
    TColor c = canvas.Pixel(x, y);
    if (c == clNone) return;
    canvas.SetPixel(x, y, RgbColor(255 - RedOf(c), 255 - GreenOf(c), 255 - BlueOf(c)));
  };
  for (int x = r.Left; x < r.Right; x += 2) {
    dot(x, r.Top);
    // In a rectangle one pixel high both edges are the same row, and a second inversion would wipe
    // out the first; the side columns have the same guard.
    if (r.Bottom - 1 > r.Top) dot(x, r.Bottom - 1);
  }
  for (int y = r.Top + 2; y < r.Bottom - 1; y += 2) {
    dot(r.Left, y);
    if (r.Right - 1 > r.Left) dot(r.Right - 1, y);
  }
}

void DrawArrow(TCanvas& canvas, const TRect& r, TArrowDir dir, TColor color) {
  int cx = (r.Left + r.Right) / 2, cy = (r.Top + r.Bottom) / 2;
  // The arrow is n strips deep. In a 16 by 16 area n is 4, and the strips are 7, 5, 3 and 1 pixels
  // wide from base to tip.
  int n = std::max(2, std::min(r.Width(), r.Height()) / 4);
  canvas.Brush.Color = color;
  canvas.Brush.Style = bsSolid;
  for (int i = 0; i < n; ++i) {
    int half = n - 1 - i;  // row i from the tip's far side
    switch (dir) {
      case adUp: canvas.FillRect(Rect(cx - half, cy - n / 2 + n - 1 - i, cx + half + 1, cy - n / 2 + n - i)); break;
      case adDown: canvas.FillRect(Rect(cx - half, cy - n / 2 + i, cx + half + 1, cy - n / 2 + i + 1)); break;
      case adLeft: canvas.FillRect(Rect(cx - n / 2 + n - 1 - i, cy - half, cx - n / 2 + n - i, cy + half + 1)); break;
      case adRight: canvas.FillRect(Rect(cx - n / 2 + i, cy - half, cx - n / 2 + i + 1, cy + half + 1)); break;
    }
  }
}

namespace {

// Length of the track between the arrows and the thumb's place on it.
struct TScrollParts {
  TRect lineUp, lineDown, track, thumb;
};

TScrollParts PartsOf(const TRect& r, const TScrollBarState& s) {
  TScrollParts p;
  if (s.vertical) {
    int a = std::min(kScrollBarSize, r.Height() / 2);
    p.lineUp = Rect(r.Left, r.Top, r.Right, r.Top + a);
    p.lineDown = Rect(r.Left, r.Bottom - a, r.Right, r.Bottom);
    p.track = Rect(r.Left, r.Top + a, r.Right, r.Bottom - a);
  } else {
    int a = std::min(kScrollBarSize, r.Width() / 2);
    p.lineUp = Rect(r.Left, r.Top, r.Left + a, r.Bottom);
    p.lineDown = Rect(r.Right - a, r.Top, r.Right, r.Bottom);
    p.track = Rect(r.Left + a, r.Top, r.Right - a, r.Bottom);
  }
  int len = s.vertical ? p.track.Height() : p.track.Width();
  int thumb = kScrollBarSize;
  // The thumb stays an empty rectangle when there is nothing to scroll or the track is too short
  // to hold it; callers test for that.
  if (s.max <= 0 || len < thumb) return p;
  // The thumb has a fixed size, so it travels len - thumb pixels. With a track of 100, pos 5 and
  // max 10 it starts at 84 * 5 / 10 = 42.
  int at = static_cast<int>(static_cast<long long>(len - thumb) * std::clamp(s.pos, 0, s.max) / s.max);
  p.thumb = s.vertical ? Rect(p.track.Left, p.track.Top + at, p.track.Right, p.track.Top + at + thumb)
                       : Rect(p.track.Left + at, p.track.Top, p.track.Left + at + thumb, p.track.Bottom);
  return p;
}

}  // namespace

void DrawScrollBar(TCanvas& canvas, const TRect& r, const TScrollBarState& s) {
  TScrollParts p = PartsOf(r, s);
  canvas.Brush.Color = clScrollBar;
  canvas.Brush.Style = bsSolid;
  canvas.FillRect(r);
  canvas.Pen = TPen{clWindowFrame, 1, psSolid};
  canvas.Brush.Style = bsClear;
  canvas.Rectangle(p.track.Inflate(s.vertical ? 0 : 1, s.vertical ? 1 : 0));
  TColor ink = s.max > 0 ? clBtnText : clGrayText;
  TRect in = DrawButtonFace(canvas, p.lineUp, false);
  DrawArrow(canvas, in, s.vertical ? adUp : adLeft, ink);
  in = DrawButtonFace(canvas, p.lineDown, false);
  DrawArrow(canvas, in, s.vertical ? adDown : adRight, ink);
  if (!p.thumb.IsEmpty()) DrawButtonFace(canvas, p.thumb, false);
}

TScrollHit HitScrollBar(const TRect& r, const TScrollBarState& s, TPoint pt) {
  if (!r.Contains(pt)) return shNone;
  TScrollParts p = PartsOf(r, s);
  if (p.lineUp.Contains(pt)) return shLineUp;
  if (p.lineDown.Contains(pt)) return shLineDown;
  if (p.thumb.IsEmpty()) return shNone;
  if (p.thumb.Contains(pt)) return shThumb;
  bool before = s.vertical ? pt.Y < p.thumb.Top : pt.X < p.thumb.Left;
  return before ? shPageUp : shPageDown;
}

// Reverses the placement in PartsOf, taking the point as the thumb's centre and rounding to the
// nearest position. On a track of 100 with max 10, a point 50 pixels along gives (42 * 10 + 42) /
// 84 = 5.
int ScrollPosAt(const TRect& r, const TScrollBarState& s, TPoint pt) {
  TScrollParts p = PartsOf(r, s);
  int len = (s.vertical ? p.track.Height() : p.track.Width()) - kScrollBarSize;
  if (len <= 0 || s.max <= 0) return s.pos;
  int at = (s.vertical ? pt.Y - p.track.Top : pt.X - p.track.Left) - kScrollBarSize / 2;
  return std::clamp(static_cast<int>((static_cast<long long>(at) * s.max + len / 2) / len), 0, s.max);
}
