/*
 * Implements the label, panel, image, shape and paint box, which share one pattern: setters store
 * a value and then repaint, resize or realign, and SetProperty turns named form values into such
 * changes and passes unknown names to the base class. An auto-sized label measures its text on a
 * scratch canvas with the routine that also paints it, so size and drawing agree. Panel and image
 * report through PaintsWholeBounds() whether the parent may skip the area beneath them, so that
 * answer has to follow what their Paint methods do.
 */
#include "platform/ui/stdctrls.h"

#include <algorithm>
#include <cctype>

#include "platform/ui/formfile.h"
#include "platform/ui/forms.h"

// One canvas for all callers, for measuring text when no paint is going on. A caller should
// restore the state it changes, as AdjustBounds does with TCanvasState.
TCanvas& MeasureCanvas() {
  static TBitmap scratch(1, 1);
  return scratch.Canvas();
}

namespace {

TAlignment AlignmentOf(const TValue& v) {
  return static_cast<TAlignment>(v.AsEnum({"taLeftJustify", "taRightJustify", "taCenter"}));
}

TBevelCut BevelOf(const TValue& v) {
  // The position in the list is cast to the enum, so the names must stay in the order in which
  // TBevelCut declares its values.
  return static_cast<TBevelCut>(v.AsEnum({"bvNone", "bvLowered", "bvRaised", "bvSpace"}));
}

unsigned AlignFlag(TAlignment a) {
  return a == taCenter ? dtCenter : a == taRightJustify ? dtRight : dtLeft;
}

}  // namespace

// ---- TCustomLabel ---------------------------------------------------------------

TCustomLabel::TCustomLabel(TComponent* owner) : TGraphicControl(owner) {
  SetBoundsRaw(0, 0, 65, 17);
}

void TCustomLabel::SetAlignment(TAlignment a) {
  if (a == alignment_) return;
  alignment_ = a;
  Invalidate();
}

void TCustomLabel::SetAutoSize(bool v) {
  autoSize_ = v;
  AdjustBounds();
}

void TCustomLabel::SetWordWrap(bool v) {
  if (v == wordWrap_) return;
  wordWrap_ = v;
  AdjustBounds();
  Invalidate();
}

void TCustomLabel::SetTransparent(bool v) {
  transparent_ = v;
  Invalidate();
}

void TCustomLabel::SetShowAccelChar(bool v) {
  showAccelChar_ = v;
  AdjustBounds();
  Invalidate();
}

void TCustomLabel::SetUtf8Text(bool v) {
  utf8_ = v;
  AdjustBounds();
  Invalidate();
}

unsigned TCustomLabel::TextFlags() const {
  return dtExpandTabs | (wordWrap_ ? dtWordBreak : 0u) | AlignFlag(alignment_);
}

void TCustomLabel::DoDrawText(TCanvas& canvas, TRect& r, unsigned flags) {
  // The caption itself where it is drawn as it stands: its layout is found by it.
  std::string padded;
  // When measuring, an empty caption gets a space so that the label keeps the height of a line.
  // The same goes for a lone "&", which shows no character of its own while it counts as a prefix.
  if ((flags & dtCalcRect) && (Caption().empty() || (showAccelChar_ && Caption() == "&"))) padded = Caption() + ' ';
  const std::string& text = padded.empty() ? Caption() : padded;
  if (!showAccelChar_) flags |= dtNoPrefix;
  canvas.Font = Font();
  canvas.Font.Utf8 = utf8_;
  canvas.Brush.Style = bsClear;
  // Disabled text is drawn twice for an etched look: a highlight copy one pixel right and down,
  // then the shadow copy over it. Measuring takes the plain branch, so the offset doesn't affect
  // the size.
  if (!Enabled() && !(flags & dtCalcRect)) {
    TRect shifted = r.Offset(1, 1);
    canvas.Font.Color = clBtnHighlight;
    canvas.DrawText(text, shifted, flags);
    canvas.Font.Color = clBtnShadow;
    canvas.DrawText(text, r, flags);
  } else {
    canvas.DrawText(text, r, flags);
  }
}

void TCustomLabel::AdjustBounds() {
  // While loading, nothing is measured; Loaded calls this again once the properties are set.
  if (!autoSize_ || Loading) return;
  TCanvas& canvas = MeasureCanvas();
  TCanvasState keep(canvas);
  TRect r = ClientRect();
  // Without wrapping, the huge width keeps the label's present width from limiting the text. With
  // wrapping, the present width stays as the limit and the height follows from it.
  if (!wordWrap_) r.Right = r.Left + 100000;
  DoDrawText(canvas, r, dtExpandTabs | dtCalcRect | (wordWrap_ ? dtWordBreak : 0u));
  int x = Left();
  // Keeps the right edge in place: a label at 10 with width 65 whose text measures 40 moves to 10
  // + 65 - 40 = 35, and both times it ends at 75.
  if (alignment_ == taRightJustify) x += Width() - r.Right;
  SetBounds(x, Top(), r.Right, r.Bottom);
}

void TCustomLabel::Loaded() {
  // SetProperty only notes the name, because the control it refers to may be created later than
  // the label. A component that is not a TWinControl leaves FocusControl null.
  if (!focusName_.empty() && Owner())
    FocusControl = dynamic_cast<TWinControl*>(Owner()->FindComponent(focusName_));
  AdjustBounds();
}

void TCustomLabel::Paint(TCanvas& canvas) {
  if (!transparent_) {
    canvas.Brush.Color = Color();
    canvas.Brush.Style = bsSolid;
    canvas.FillRect(ClientRect());
  }
  TRect r = ClientRect();
  DoDrawText(canvas, r, TextFlags());
}

bool TCustomLabel::DialogChar(char ch) {
  // Returning false leaves the character to others, so true is returned only after the focus has
  // been handed to FocusControl.
  if (!showAccelChar_ || !FocusControl || !IsAccel(ch, Caption())) return false;
  if (!FocusControl->CanFocus()) return false;
  FocusControl->SetFocus();
  return true;
}

void TCustomLabel::Notify(TMessage& m) {
  TGraphicControl::Notify(m);
  if (m.Msg == cmTextChanged || m.Msg == cmFontChanged) AdjustBounds();
}

bool TCustomLabel::SetProperty(const std::string& name, const TValue& value) {
  if (name == "Alignment") SetAlignment(AlignmentOf(value));
  else if (name == "AutoSize") SetAutoSize(value.AsBool());
  else if (name == "WordWrap") SetWordWrap(value.AsBool());
  else if (name == "Transparent") SetTransparent(value.AsBool());
  else if (name == "ShowAccelChar") SetShowAccelChar(value.AsBool());
  else if (name == "FocusControl") focusName_ = value.AsIdent();
  else return TGraphicControl::SetProperty(name, value);
  return true;
}

// ---- TCustomPanel ---------------------------------------------------------------

TCustomPanel::TCustomPanel(TComponent* owner) : TWinControl(owner) {
  SetBoundsRaw(0, 0, 185, 41);
  SetColor(clBtnFace);
}

void TCustomPanel::SetBevelInner(TBevelCut v) {
  bevelInner_ = v;
  Realign();
}

void TCustomPanel::SetBevelOuter(TBevelCut v) {
  bevelOuter_ = v;
  Realign();
}

void TCustomPanel::SetBevelWidth(int v) {
  bevelWidth_ = std::max(1, v);
  Realign();
}

void TCustomPanel::SetBorderWidth(int v) {
  borderWidth_ = std::max(0, v);
  Realign();
}

void TCustomPanel::SetSingleBorder(bool v) {
  single_ = v;
  Realign();
}

void TCustomPanel::SetAlignment(TAlignment a) {
  alignment_ = a;
  Invalidate();
}

TRect TCustomPanel::ClientRect() const {
  int b = single_ ? 2 : 0;
  return Rect(0, 0, std::max(0, Width() - 2 * b), std::max(0, Height() - 2 * b));
}

TPoint TCustomPanel::ClientOffset() const {
  int b = single_ ? 2 : 0;
  return {b, b};
}

TRect TCustomPanel::AlignControls(TRect r) {
  // Must add up to what PaintFrames draws, or aligned children would cover the bevels. With both
  // bevels set, a bevel width of 2 and a border of 3, the inset is 2 + 2 + 3 = 7; bvSpace counts
  // like a drawn bevel.
  int inset = borderWidth_;
  if (bevelOuter_ != bvNone) inset += bevelWidth_;
  if (bevelInner_ != bvNone) inset += bevelWidth_;
  return TWinControl::AlignControls(r.Inflate(-inset, -inset));
}

void TCustomPanel::PaintFrames(TCanvas& canvas, TRect& r) {
  DrawBevel(canvas, r, bevelOuter_, bevelWidth_);
  if (borderWidth_ > 0) canvas.Frame3D(r, Color(), Color(), borderWidth_);
  DrawBevel(canvas, r, bevelInner_, bevelWidth_);
}

void TCustomPanel::Paint(TCanvas& canvas) {
  TRect r = ClientRect();
  PaintFrames(canvas, r);
  canvas.Brush.Color = Color();
  canvas.Brush.Style = bsSolid;
  FillUncovered(canvas, r, *this);
  if (Caption().empty()) return;
  canvas.Font = Font();
  canvas.Brush.Style = bsClear;
  // The caption is centred as a single line: with r from 2 to 39 and a text height of 13, it runs
  // from (39 + 2 - 13) / 2 = 14 to 27.
  int h = canvas.TextHeight("W");
  r.Top = (r.Bottom + r.Top - h) / 2;
  r.Bottom = r.Top + h;
  canvas.DrawText(Caption(), r, dtExpandTabs | AlignFlag(alignment_));
}

// DrawBevel only shrinks the rectangle for bvSpace and paints nothing there, so the parent has to
// fill that ring itself.
bool TCustomPanel::PaintsWholeBounds() const {
  return bevelWidth_ <= 0 || (bevelOuter_ != bvSpace && bevelInner_ != bvSpace);
}

// These two one-pixel rings take up the 2 pixels per side that ClientRect and ClientOffset set
// aside for the single border.
void TCustomPanel::PaintNonClient(TCanvas& canvas) {
  if (!single_) return;
  TRect r = Rect(0, 0, Width(), Height());
  canvas.Frame3D(r, clBtnShadow, clBtnHighlight, 1);
  canvas.Frame3D(r, cl3DDkShadow, cl3DLight, 1);
}

bool TCustomPanel::SetProperty(const std::string& name, const TValue& value) {
  if (name == "BevelInner") SetBevelInner(BevelOf(value));
  else if (name == "BevelOuter") SetBevelOuter(BevelOf(value));
  else if (name == "BevelWidth") SetBevelWidth(value.AsInt());
  else if (name == "BorderWidth") SetBorderWidth(value.AsInt());
  else if (name == "BorderStyle") SetSingleBorder(value.AsEnum({"bsNone", "bsSingle"}) == 1);
  else if (name == "Alignment") SetAlignment(AlignmentOf(value));
  else if (name == "Ctl3D" || name == "ParentCtl3D" || name == "Locked") value.AsBool();
  else return TWinControl::SetProperty(name, value);
  return true;
}

// ---- TImage ----------------------------------------------------------------------

TImage::TImage(TComponent* owner) : TGraphicControl(owner) {
  SetBoundsRaw(0, 0, 105, 105);
  Picture.OnChange = [this] { PictureChanged(); };
}

void TImage::PictureChanged() {
  if (autoSize_ && !Picture.IsEmpty()) SetBounds(Left(), Top(), Picture.Width(), Picture.Height());
  Invalidate();
}

void TImage::SetStretch(bool v) {
  stretch_ = v;
  Invalidate();
}

void TImage::SetCenter(bool v) {
  center_ = v;
  Invalidate();
}

void TImage::SetAutoSize(bool v) {
  autoSize_ = v;
  PictureChanged();
}

// Anything other than a non-empty bitmap is replaced by a white bitmap of the control's size, so a
// picture of another kind is lost by this call. The minimum of 1 by 1 covers a control without
// width or height.
TCanvas& TImage::Canvas() {
  if (Picture.Kind() != TPictureKind::Bitmap || Picture.Bitmap().Empty()) {
    TBitmap bmp(std::max(1, Width()), std::max(1, Height()));
    bmp.Canvas().Brush.Color = clWhite;
    bmp.Canvas().FillRect(Rect(0, 0, bmp.Width(), bmp.Height()));
    Picture.SetBitmap(bmp);
  }
  Invalidate();  // what the caller draws shows at the next paint
  return Picture.Bitmap().Canvas();
}

void TImage::SetTransparent(bool v) {
  transparent_ = v;
  Invalidate();
}

void TImage::Paint(TCanvas& canvas) {
  if (Picture.IsEmpty()) return;
  if (stretch_) {
    Picture.StretchDraw(canvas, ClientRect());
    return;
  }
  // A picture larger than the control gets a negative offset and loses the same amount on both
  // sides: 140 wide in 100 starts at -20.
  int x = center_ ? (Width() - Picture.Width()) / 2 : 0;
  int y = center_ ? (Height() - Picture.Height()) / 2 : 0;
  const TBitmap* bmp = Picture.BitmapOrNull();
  if (transparent_ && bmp && !bmp->Empty()) {
    // The colour of the bottom left pixel is the one left out. Stretched pictures have returned
    // above, so transparency has no effect on them.
    TRect all = Rect(0, 0, bmp->Width(), bmp->Height());
    canvas.TransparentCopy(all.Offset(x, y), *bmp, all, bmp->Pixel(0, bmp->Height() - 1));
  } else {
    Picture.Draw(canvas, x, y);
  }
}

bool TImage::PaintsWholeBounds() const {
  const TBitmap* bmp = Picture.BitmapOrNull();
  if (transparent_ || !bmp || bmp->Empty() || bmp->HasAlpha()) return false;
  if (stretch_) return true;
  const int x = center_ ? (Width() - bmp->Width()) / 2 : 0, y = center_ ? (Height() - bmp->Height()) / 2 : 0;
  // The bitmap must reach all four edges. Centred at 140 wide in a control of 100, it runs from
  // -20 to 120 and covers the width; at 80 wide it starts at 10 and does not.
  return x <= 0 && y <= 0 && x + bmp->Width() >= Width() && y + bmp->Height() >= Height();
}

bool TImage::SetProperty(const std::string& name, const TValue& value) {
  if (name == "Stretch") SetStretch(value.AsBool());
  else if (name == "Center") SetCenter(value.AsBool());
  else if (name == "AutoSize") SetAutoSize(value.AsBool());
  else if (name == "Transparent") SetTransparent(value.AsBool());
  else return TGraphicControl::SetProperty(name, value);
  return true;
}

// ---- TShape ----------------------------------------------------------------------

TShape::TShape(TComponent* owner) : TGraphicControl(owner) { SetBoundsRaw(0, 0, 65, 65); }

void TShape::SetShape(TShapeType s) {
  shape_ = s;
  Invalidate();
}

void TShape::SetPen(const TPen& p) {
  pen_ = p;
  Invalidate();
}

void TShape::SetBrush(const TBrush& b) {
  brush_ = b;
  Invalidate();
}

void TShape::Paint(TCanvas& canvas) {
  canvas.Pen = pen_;
  canvas.Brush = brush_;
  // The pen is centred on the outline, so the rectangle moves in by half its width. In a control
  // 65 wide, a pen of 3 gives x = 1 and w = 63. A pen width of 0 would make w one too large, so it
  // is reduced to match a pen of 1.
  int x = pen_.Width / 2, y = x;
  int w = Width() - pen_.Width + 1, h = Height() - pen_.Width + 1;
  if (pen_.Width == 0) {
    --w;
    --h;
  }
  // The equal-sided shapes take the shorter side and are centred along the longer one: 65 by 41
  // gives a side of 41 at x = 12 with a pen of 1.
  if (shape_ == stSquare || shape_ == stRoundSquare || shape_ == stCircle) {
    int s = std::min(w, h);
    x += (w - s) / 2;
    y += (h - s) / 2;
    w = h = s;
  }
  TRect r = Bounds(x, y, w, h);
  switch (shape_) {
    case stRectangle:
    case stSquare: canvas.Rectangle(r); break;
    case stRoundRect:
    case stRoundSquare: canvas.RoundRect(r, std::min(w, h) / 4, std::min(w, h) / 4); break;
    case stEllipse:
    case stCircle: canvas.Ellipse(r); break;
  }
}

bool TShape::SetProperty(const std::string& name, const TValue& value) {
  if (name == "Shape") {
    SetShape(static_cast<TShapeType>(value.AsEnum(
        {"stRectangle", "stSquare", "stRoundRect", "stRoundSquare", "stEllipse", "stCircle"})));
  } else if (name == "Brush.Color") {
    brush_.Color = value.AsColor();
  } else if (name == "Brush.Style") {
    brush_.Style = static_cast<TBrushStyle>(value.AsEnum({"bsSolid", "bsClear"}));
  } else if (name == "Pen.Color") {
    pen_.Color = value.AsColor();
  } else if (name == "Pen.Width") {
    pen_.Width = value.AsInt();
  } else if (name == "Pen.Style") {
    pen_.Style = static_cast<TPenStyle>(value.AsEnum({"psSolid", "psDot", "psClear"}));
  } else {
    return TGraphicControl::SetProperty(name, value);
  }
  Invalidate();
  return true;
}

// ---- TPaintBox ---------------------------------------------------------------------

TPaintBox::TPaintBox(TComponent* owner) : TGraphicControl(owner) { SetBoundsRaw(0, 0, 105, 105); }

void TPaintBox::Paint(TCanvas& canvas) {
  if (!OnPaint) return;
  // PaintCanvas is set only for the duration of the handler, as the canvas belongs to the current
  // paint; code running outside OnPaint finds it null.
  PaintCanvas = &canvas;
  OnPaint(this);
  PaintCanvas = nullptr;
}

bool TPaintBox::SetEvent(const std::string& name, const THandler& h) {
  if (name != "OnPaint") return TGraphicControl::SetEvent(name, h);
  OnPaint = h.As<TPaintEvent>();
  return true;
}
