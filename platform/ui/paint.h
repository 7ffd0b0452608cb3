#pragma once
// Drawing pieces the controls share.
#include "platform/draw/canvas.h"

class TForm;

// The classic button face over r: a black outline, a one-pixel bevel
// (highlight top and left, shadow bottom and right; when down only a shadow
// line top and left) on the button face colour. Returns the content
// rectangle, moved one pixel right and down when down.
TRect DrawButtonFace(TCanvas& canvas, const TRect& r, bool down);

class TWinControl;

// Fills r (client coordinates of parent, or those moved by offset) with the
// canvas's brush, leaving out what the parent's visible children that paint
// their whole bounds cover anyway.
void FillUncovered(TCanvas& canvas, const TRect& r, const TWinControl& parent, TPoint offset = {0, 0});

// Bevel rings as panels draw them: raised (highlight top/left) or lowered.
enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
void DrawBevel(TCanvas& canvas, TRect& r, TBevelCut cut, int width);

// The system-menu box at the left of a floating form's caption bar, in the
// form's bounds.
TRect SystemMenuBoxRect(const TForm& form);
