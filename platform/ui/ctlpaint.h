#pragma once
// Drawing pieces of the standard controls: the sunken field frame, the
// dotted focus frame, scroll bars and arrow marks.
#include "platform/draw/canvas.h"

constexpr int kScrollBarSize = 16;

// The two-pixel sunken frame of edits, list boxes and grids; r shrinks inside it.
void DrawFieldFrame(TCanvas& canvas, TRect& r);
// A dotted frame in the inverse of what lies below (the focus mark).
void DrawFocusFrame(TCanvas& canvas, const TRect& r);
// A small filled triangle pointing up, down, left or right, centred in r.
enum TArrowDir { adUp, adDown, adLeft, adRight };
void DrawArrow(TCanvas& canvas, const TRect& r, TArrowDir dir, TColor color);

// A scroll bar over r (vertical or horizontal) for positions 0..max (max
// 0: nothing to scroll, no thumb) with `page` positions shown at once.
struct TScrollBarState {
  bool vertical = true;
  int pos = 0;
  int max = 0;
  int page = 1;
};
void DrawScrollBar(TCanvas& canvas, const TRect& r, const TScrollBarState& s);
enum TScrollHit { shNone, shLineUp, shLineDown, shPageUp, shPageDown, shThumb };
TScrollHit HitScrollBar(const TRect& r, const TScrollBarState& s, TPoint p);
// The position a press at p on the track stands for (thumb dragging).
int ScrollPosAt(const TRect& r, const TScrollBarState& s, TPoint p);
