/*
 * Draws glyph buttons and turns mouse, key and property input into clicks, group changes and modal
 * results. A glyph strip reports its changes through OnChange, which the owning button uses to
 * repaint; at paint time the state picks the image and CalcButtonLayout places image and caption
 * together. Speed buttons keep two things in step: down_, the lasting group position, and state_,
 * what is drawn now. Buttons of a group never hold pointers to each other: they broadcast through
 * their parent and each adjusts itself in Notify. The bit button has no group and tracks only a
 * held press, passing its result to the form when clicked.
 */
#include "platform/ui/buttons.h"

#include <algorithm>
#include <typeinfo>

#include "platform/ui/application.h"
#include "platform/ui/formfile.h"
#include "platform/ui/forms.h"
#include "platform/ui/paint.h"

namespace {

// The position of the name in this list becomes the enum value, so the list must keep the order of
// TButtonLayout.
TButtonLayout LayoutOf(const TValue& v) {
  return static_cast<TButtonLayout>(
      v.AsEnum({"blGlyphLeft", "blGlyphRight", "blGlyphTop", "blGlyphBottom"}));
}

}  // namespace

// ---- TButtonGlyph -------------------------------------------------------------------

TButtonGlyph::TButtonGlyph() {
  // The handler holds this object's address, so it serves only this glyph where it stands.
  bitmap_.OnChange = [this] { BitmapChanged(); };
}

// Callers that load straight into Bitmap() arrive here, and the number of images is left as it
// was. An empty bitmap has no corner pixel to read, hence the white fallback.
void TButtonGlyph::BitmapChanged() {
  transparent_ = bitmap_.Empty() ? clWhite : bitmap_.Pixel(0, bitmap_.Height() - 1);
  if (OnChange) OnChange();
}

void TButtonGlyph::Assign(const TBitmap& bmp) {
  bitmap_ = bmp;
  int w = bitmap_.Width(), h = bitmap_.Height();
  // Square images are assumed: 72 x 18 gives 4 images, while 100 x 20 would give 5 and so counts
  // as one. When the width is no multiple of the height, as with 30 x 20, the previous count
  // stays.
  if (!bitmap_.Empty() && h > 0 && w % h == 0) {
    int n = w / h;
    numGlyphs_ = n <= 4 ? n : 1;
  }
  if (OnChange) OnChange();
}

// The clamp keeps the count usable as the divisor in ImageSize: 7 becomes 4 and -2 becomes 1.
void TButtonGlyph::SetNumGlyphs(int n) {
  if (n == 0) return;
  n = n > 4 ? 4 : n < 0 ? 1 : n;
  if (n == numGlyphs_) return;
  numGlyphs_ = n;
  if (OnChange) OnChange();
}

// The division rounds down, so a strip 70 wide with 4 images yields 17 per image and its last 2
// columns are not drawn.
TSize TButtonGlyph::ImageSize() const {
  if (bitmap_.Empty()) return {0, 0};
  return {bitmap_.Width() / numGlyphs_, bitmap_.Height()};
}

void TButtonGlyph::Draw(TCanvas& canvas, int x, int y, TButtonState state) const {
  TSize size = ImageSize();
  if (size.cx <= 0 || size.cy <= 0) return;
  auto part = [&](int index) { return Bounds(index * size.cx, 0, size.cx, size.cy); };
  TRect dest = Bounds(x, y, size.cx, size.cy);
  int index = 0;
  switch (state) {
    case bsUp: index = 0; break;
    case bsDisabled:
      if (numGlyphs_ < 2) {
        // The highlight goes first because the shadow copy must cover it, leaving only a light
        // edge at the lower right.
        canvas.StencilCopy(dest.Offset(1, 1), bitmap_, part(0), transparent_, clBtnHighlight);
        canvas.StencilCopy(dest, bitmap_, part(0), transparent_, clBtnShadow);
        return;
      }
      index = 1;
      break;
    // Strips with too few images fall back to the up image, so a press or group state then shows
    // only through the button's face.
    case bsDown: index = numGlyphs_ >= 3 ? 2 : 0; break;
    case bsExclusive: index = numGlyphs_ >= 4 ? 3 : 0; break;
  }
  canvas.TransparentCopy(dest, bitmap_, part(index), transparent_);
}

// Works in coordinates relative to the client rectangle and adds its Left and Top at the end. The
// axis across the layout is centred; along it, margin is measured from the glyph's side and -1
// means "work it out". Example: width 100, glyph 16, caption 40, glyph left, margin -1 and spacing
// 4 give margin 50 - 60 / 2 = 20, so the glyph starts at 20 and the caption at 40.
TButtonLayoutResult CalcButtonLayout(const TRect& client, TSize glyph, TSize caption,
                                     TButtonLayout layout, int margin, int spacing) {
  TButtonLayoutResult out;
  int cw = client.Width(), ch = client.Height();
  TPoint g, t;
  bool horizontal = layout == blGlyphLeft || layout == blGlyphRight;
  if (horizontal) {
    g.Y = ch / 2 - glyph.cy / 2;
    t.Y = ch / 2 - caption.cy / 2;
  } else {
    g.X = cw / 2 - glyph.cx / 2;
    t.X = cw / 2 - caption.cx / 2;
  }
  // With one part missing there is no gap to keep. This must come before the -1 tests: a spacing
  // of -1 turns into 0 here, so the remaining part is centred instead of being placed by thirds.
  if (caption.cx == 0 || glyph.cx == 0) spacing = 0;
  int extent = horizontal ? cw : ch;
  int gExt = horizontal ? glyph.cx : glyph.cy;
  int cExt = horizontal ? caption.cx : caption.cy;
  if (margin == -1 && spacing == -1) {
    // The free room is split into equal thirds: before, between and after. For 100, 16 and 40 that
    // is 44 / 3 = 14.
    margin = (extent - gExt - cExt) / 3;
    spacing = margin;
  } else if (margin == -1) {
    margin = extent / 2 - (gExt + spacing + cExt) / 2;
  } else if (spacing == -1) {
    // Centres the caption in the room left after the glyph: width 100, margin 5, glyph 16 and
    // caption 40 give 79 / 2 - 20 = 19.
    spacing = (extent - margin - gExt) / 2 - cExt / 2;
  }
  switch (layout) {
    case blGlyphLeft:
      g.X = margin;
      t.X = margin + glyph.cx + spacing;
      break;
    case blGlyphRight:
      g.X = cw - margin - glyph.cx;
      t.X = g.X - spacing - caption.cx;
      break;
    case blGlyphTop:
      g.Y = margin;
      t.Y = margin + glyph.cy + spacing;
      break;
    case blGlyphBottom:
      g.Y = ch - margin - glyph.cy;
      t.Y = g.Y - spacing - caption.cy;
      break;
  }
  out.glyph = {g.X + client.Left, g.Y + client.Top};
  out.text = Bounds(t.X + client.Left, t.Y + client.Top, caption.cx, caption.cy);
  return out;
}

// dtCalcRect makes DrawText write the measured extent into r instead of drawing. The result
// depends on the canvas font, so that must be set first.
TSize ButtonCaptionSize(TCanvas& canvas, const std::string& caption, int clientWidth) {
  if (caption.empty()) return {0, 0};
  TRect r = Rect(0, 0, clientWidth, 0);
  canvas.DrawText(caption, r, dtCalcRect);
  return {r.Width(), r.Height()};
}

const TBitmap& ExclusivePattern() {
  // Built once on first use and kept for the whole run, which lets FillPattern put its address in
  // a brush.
  static const TBitmap pattern = [] {
    TBitmap b(8, 8);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) b.SetPixel(x, y, (x + y) % 2 == 0 ? clBtnHighlight : clBtnFace);
    return b;
  }();
  return pattern;
}

// ---- TCustomSpeedButton -----------------------------------------------------------------

TCustomSpeedButton::TCustomSpeedButton(TComponent* owner) : TGraphicControl(owner) {
  SetBoundsRaw(0, 0, 25, 25);
  // MouseUp calls Click itself, so leaving this on would add a second source of clicks.
  ClickEvents = false;  // the button clicks on its own release
  DoubleClicks = true;
  CaptureOnPress = true;
  glyph_.OnChange = [this] { Invalidate(); };
}

void TCustomSpeedButton::SetGlyph(const TBitmap& bmp) { glyph_.Assign(bmp); }

void TCustomSpeedButton::SetNumGlyphs(int n) { glyph_.SetNumGlyphs(n); }

void TCustomSpeedButton::SetLayout(TButtonLayout l) {
  if (l == layout_) return;
  layout_ = l;
  Invalidate();
}

// Values below -1 are ignored, as -1 already stands for an automatic margin.
void TCustomSpeedButton::SetMargin(int m) {
  if (m < -1 || m == margin_) return;
  margin_ = m;
  Invalidate();
}

void TCustomSpeedButton::SetSpacing(int s) {
  if (s == spacing_) return;
  spacing_ = s;
  Invalidate();
}

// Sends this button's group number to the parent's controls; Notify on each of them decides
// whether it is concerned. Group 0 means no group, so nothing is sent, nor is it without a parent.
void TCustomSpeedButton::TellGroup() {
  if (groupIndex_ == 0 || !Parent()) return;
  TMessage m{cmButtonPressed, groupIndex_, this, 0};
  Parent()->Broadcast(m);
}

void TCustomSpeedButton::SetGroupIndex(int g) {
  if (g == groupIndex_) return;
  groupIndex_ = g;
  // A button that joins while down raises the one already down in the new group, and the members
  // take over its AllowAllUp.
  TellGroup();
}

// The whole group shares this setting: Notify copies it into the other members directly, without a
// further broadcast.
void TCustomSpeedButton::SetAllowAllUp(bool v) {
  if (v == allowAllUp_) return;
  allowAllUp_ = v;
  TellGroup();
}

void TCustomSpeedButton::SetDown(bool v) {
  if (groupIndex_ == 0) v = false;
  if (v == down_) return;
  // Past the test above, a button that is down can only be asked to rise, so this refuses exactly
  // that. The group raises it through Notify, which writes down_ without coming here.
  if (down_ && !allowAllUp_) return;
  down_ = v;
  state_ = v ? bsExclusive : bsUp;
  Invalidate();
  // Must follow the change of down_, since the others read Down() of the sender to decide whether
  // to rise.
  if (v) TellGroup();
}

// Skips the AllowAllUp rule and tells nobody, so a group may end with no button down.
void TCustomSpeedButton::ForceUp() {
  if (!down_) return;
  down_ = false;
  state_ = bsUp;
  Invalidate();
}

// Compares the exact run-time classes, so a derived class does not group with its base even under
// the same group number.
bool TCustomSpeedButton::SameKind(const TCustomSpeedButton& other) const {
  return typeid(*this) == typeid(other);
}

// The broadcast can reach its own sender, which must not raise itself. A matching button rises
// only if the sender is down, but takes AllowAllUp either way. The message ends here and is not
// handed to the base class.
void TCustomSpeedButton::Notify(TMessage& m) {
  if (m.Msg == cmButtonPressed) {
    auto* sender = dynamic_cast<TCustomSpeedButton*>(m.Sender);
    if (m.WParam == groupIndex_ && sender && sender != this && SameKind(*sender)) {
      if (sender->Down() && down_) {
        down_ = false;
        state_ = bsUp;
        Invalidate();
      }
      allowAllUp_ = sender->AllowAllUp();
    }
    return;
  }
  TGraphicControl::Notify(m);
}

// The copied rectangle is cut by one pixel at right and bottom. The brush is put back to solid
// with no bitmap so that later fills do not use the pattern.
void TCustomSpeedButton::FillPattern(TCanvas& canvas, TRect r) {
  --r.Right;
  --r.Bottom;
  canvas.Brush.Style = bsPattern;
  canvas.Brush.Bitmap = &ExclusivePattern();
  canvas.FillRect(r);
  canvas.Brush.Style = bsSolid;
  canvas.Brush.Bitmap = nullptr;
}

void TCustomSpeedButton::DrawButtonText(TCanvas& canvas, const TRect& r, TButtonState state) {
  // A clear brush keeps the text background from covering the face or pattern underneath.
  canvas.Brush.Style = bsClear;
  TRect text = r;
  if (state == bsDisabled) {
    TRect shifted = text.Offset(1, 1);
    canvas.Font.Color = clBtnHighlight;
    canvas.DrawText(Caption(), shifted, 0);
    canvas.Font.Color = clGray;
    canvas.DrawText(Caption(), text, 0);
    return;
  }
  const unsigned flags = dtCenter | dtVCenter | dtSingleLine;
  if (Caption3D()) {
    TColor color = canvas.Font.Color;
    TRect shifted = text.Offset(1, 1);
    canvas.Font.Color = clWhite;
    canvas.DrawText(Caption(), shifted, flags);
    canvas.Font.Color = color;
  }
  canvas.DrawText(Caption(), text, flags);
}

// Measures with the canvas font, so both Paint methods set it before calling this.
void TCustomSpeedButton::DrawContent(TCanvas& canvas, const TRect& client, TButtonState state) {
  TSize caption = ButtonCaptionSize(canvas, Caption(), client.Width());
  TButtonLayoutResult at =
      CalcButtonLayout(client, glyph_.ImageSize(), caption, layout_, margin_, spacing_);
  glyph_.Draw(canvas, at.glyph.X, at.glyph.Y, state);
  if (!Caption().empty()) DrawButtonText(canvas, at.text, state);
}

void TCustomSpeedButton::Paint(TCanvas& canvas) {
  // A button on a disabled panel takes no input: it shows so.
  if (!IsEnabled()) {
    state_ = bsDisabled;
    // Ends a press under way, so the later release finds dragging_ false and does not click.
    dragging_ = false;
  } else if (state_ == bsDisabled) {
    // The drawn state is rebuilt from down_, so a group button that was down when disabled shows
    // down again once enabled.
    state_ = down_ && groupIndex_ != 0 ? bsExclusive : bsUp;
  }
  canvas.Font = Font();
  TRect inner = DrawButtonFace(canvas, ClientRect(), state_ == bsDown || state_ == bsExclusive);
  if (state_ == bsExclusive) FillPattern(canvas, inner);
  DrawContent(canvas, inner, state_);
}

void TCustomSpeedButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TGraphicControl::MouseDown(button, shift, x, y);
  if (button == mbLeft && Enabled()) {
    // A button already down keeps its exclusive look while pressed, but still starts a drag so
    // that its release counts.
    if (!down_) {
      state_ = bsDown;
      Invalidate();
    }
    dragging_ = true;
  }
}

void TCustomSpeedButton::MouseMove(TShiftState shift, int x, int y) {
  TGraphicControl::MouseMove(shift, x, y);
  if (!dragging_) return;
  bool inside = x >= 0 && x < Width() && y >= 0 && y < Height();
  // Sliding off shows the button up and sliding back shows it pressed; a button down in its group
  // looks the same throughout.
  TButtonState s = down_ ? bsExclusive : inside ? bsDown : bsUp;
  if (s != state_) {
    state_ = s;
    Invalidate();
  }
}

void TCustomSpeedButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  TGraphicControl::MouseUp(button, shift, x, y);
  if (!dragging_) return;
  dragging_ = false;
  bool inside = x >= 0 && x < Width() && y >= 0 && y < Height();
  state_ = bsUp;
  if (groupIndex_ == 0) {
    Invalidate();
  } else if (inside) {
    // Releasing inside toggles the button. SetDown returns early when it refuses, leaving the bsUp
    // set above, so the next line has to restore the exclusive look.
    SetDown(!down_);
    if (down_) state_ = bsExclusive;  // the release was refused
    Invalidate();
  } else {
    if (down_) state_ = bsExclusive;
    Invalidate();
  }
  // Comes last so that click code already sees the new Down() and a finished drag.
  if (inside) Click();
}

void TCustomSpeedButton::DoubleClickPress(TShiftState shift, int x, int y) {
  TGraphicControl::DoubleClickPress(shift, x, y);
  // Only a button that is down, and so in a group, reports double clicks.
  if (down_) DblClick();
}

// The accelerator clicks without a press: neither down_ nor the drawn state changes here.
bool TCustomSpeedButton::DialogChar(char ch) {
  if (!Enabled() || !Visible() || !IsAccel(ch, Caption())) return false;
  Click();
  return true;
}

// Values go through the setters, so order counts: Down has no effect until GroupIndex is non-zero.
bool TCustomSpeedButton::SetProperty(const std::string& name, const TValue& value) {
  if (name == "AllowAllUp") SetAllowAllUp(value.AsBool());
  else if (name == "GroupIndex") SetGroupIndex(value.AsInt());
  else if (name == "Down") SetDown(value.AsBool());
  else if (name == "Layout") SetLayout(LayoutOf(value));
  else if (name == "Margin") SetMargin(value.AsInt());
  else if (name == "Spacing") SetSpacing(value.AsInt());
  else if (name == "NumGlyphs") SetNumGlyphs(value.AsInt());
  else return TGraphicControl::SetProperty(name, value);
  return true;
}

// Draws the full face unless the button is flat and at rest; then only glyph and caption appear,
// inside a one-pixel border.
void TSpeedButton::Paint(TCanvas& canvas) {
  if (!Flat || over_ || state_ == bsDown || state_ == bsExclusive) {
    TCustomSpeedButton::Paint(canvas);
    return;
  }
  if (!IsEnabled()) {
    state_ = bsDisabled;
    dragging_ = false;
  } else if (state_ == bsDisabled) {
    state_ = bsUp;
  }
  canvas.Font = Font();
  DrawContent(canvas, Rect(1, 1, Width() - 2, Height() - 2), state_);
}

void TSpeedButton::MouseEnter() {
  // Kept up to date for non-flat buttons too, so the value is right if Flat is switched on later.
  over_ = true;
  if (Flat) Invalidate();
}

void TSpeedButton::MouseLeave() {
  over_ = false;
  if (Flat) Invalidate();
}

bool TSpeedButton::SetProperty(const std::string& name, const TValue& value) {
  if (name == "Flat") Flat = value.AsBool();
  else return TCustomSpeedButton::SetProperty(name, value);
  return true;
}

// ---- TBitBtn ----------------------------------------------------------------------------

TBitBtn::TBitBtn(TComponent* owner) : TWinControl(owner) {
  SetBoundsRaw(0, 0, 89, 33);
  TabStop = true;
  // Unlike the speed button, MouseUp here never calls Click, so mouse clicks depend on this.
  ClickEvents = true;
  DoubleClicks = false;
  glyph_.OnChange = [this] { Invalidate(); };
}

void TBitBtn::SetKind(TBitBtnKind k) {
  kind_ = k;
  // Both tables are indexed by the kind and must keep the order of TBitBtnKind.
  static const char* captions[] = {"",      "OK",    "Cancel", "&Help",   "&Yes", "&No",
                                   "&Close", "Abort", "&Retry", "&Ignore", "&All"};
  static const int results[] = {mrNone, mrOk,   mrCancel, mrNone,   mrYes,  mrNo,
                                mrNone, mrAbort, mrRetry, mrIgnore, mrNone};
  // A custom kind leaves caption, result and flags as they are.
  if (k == bkCustom) return;
  // A caption written in a form description stays.
  if (!Loading || Caption().empty()) SetCaption(captions[k]);
  ModalResult = results[k];
  // These flags are only switched on here: going from bkOK to bkHelp leaves Default set.
  if (k == bkOK || k == bkYes) Default = true;
  if (k == bkCancel || k == bkNo) Cancel = true;
}

// The form gets its result, or is closed, before the base Click runs. A bkClose button closes the
// form and does not pass on its ModalResult.
void TBitBtn::Click() {
  TForm* form = ParentForm();
  if (form && kind_ == bkClose) {
    form->Close();
  } else if (form && ModalResult != mrNone) {
    form->ModalResult = ModalResult;
  }
  TWinControl::Click();
}

void TBitBtn::Paint(TCanvas& canvas) {
  canvas.Font = Font();
  TRect r = ClientRect();
  // A default button wears the dark frame even without focus. The frame takes one pixel on each
  // side, so an 89 x 33 button has 87 x 31 left for its face.
  bool focused = Focused() || Default;
  if (focused) {
    canvas.Brush.Color = clWindowFrame;
    canvas.Brush.Style = bsSolid;
    canvas.FrameRect(r);
    r = r.Inflate(-1, -1);
  }
  TRect inner = DrawButtonFace(canvas, r, pressed_);
  TButtonState state = !Enabled() ? bsDisabled : pressed_ ? bsDown : bsUp;
  TSize caption = ButtonCaptionSize(canvas, Caption(), inner.Width());
  TButtonLayoutResult at =
      CalcButtonLayout(inner, glyph_.ImageSize(), caption, Layout, Margin, Spacing);
  glyph_.Draw(canvas, at.glyph.X, at.glyph.Y, state);
  canvas.Brush.Style = bsClear;
  TRect text = at.text;
  if (state == bsDisabled) {
    TRect shifted = text.Offset(1, 1);
    canvas.Font.Color = clBtnHighlight;
    canvas.DrawText(Caption(), shifted, dtCenter | dtVCenter | dtSingleLine);
    canvas.Font.Color = clBtnShadow;
  }
  canvas.DrawText(Caption(), text, dtCenter | dtVCenter | dtSingleLine);
}

void TBitBtn::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TWinControl::MouseDown(button, shift, x, y);
  if (button != mbLeft) return;
  // held_ records that the press began on this button; pressed_ is what is drawn and follows the
  // pointer in MouseMove until release.
  held_ = true;
  pressed_ = true;
  Invalidate();
}

void TBitBtn::MouseMove(TShiftState shift, int x, int y) {
  TWinControl::MouseMove(shift, x, y);
  if (!held_) return;
  bool inside = ClientRect().Contains(x, y);
  if (inside != pressed_) {
    pressed_ = inside;
    Invalidate();
  }
}

void TBitBtn::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == mbLeft && held_) {
    // Cleared before the base class handles the release, so whatever that starts finds the button
    // up.
    held_ = false;
    pressed_ = false;
    Invalidate();
  }
  TWinControl::MouseUp(button, shift, x, y);
}

// The base class goes first and can change the key, in which case no click follows. Zeroing the
// key before Click marks it as used.
void TBitBtn::KeyDown(int& key, TShiftState shift) {
  TWinControl::KeyDown(key, shift);
  if (key == VK_SPACE || key == VK_RETURN) {
    key = 0;
    Click();
  }
}

// Takes Enter for a default button, Escape for a cancel button, or the caption's accelerator;
// returning true says the character was used.
bool TBitBtn::DialogChar(char ch) {
  if (!Enabled() || !Visible()) return false;
  if ((ch == '\r' && Default) || (ch == 27 && Cancel) || IsAccel(ch, Caption())) {
    Click();
    return true;
  }
  return false;
}

// For a named ModalResult the position in the list is the value stored, so mrCancel gives 2 and
// the order must match the mr constants. Kind also sets ModalResult, so of the two the one read
// last wins.
bool TBitBtn::SetProperty(const std::string& name, const TValue& value) {
  if (name == "Kind")
    SetKind(static_cast<TBitBtnKind>(value.AsEnum({"bkCustom", "bkOK", "bkCancel", "bkHelp",
                                                   "bkYes", "bkNo", "bkClose", "bkAbort",
                                                   "bkRetry", "bkIgnore", "bkAll"})));
  else if (name == "ModalResult")
    ModalResult = value.kind == TValue::Ident
                      ? value.AsEnum({"mrNone", "mrOk", "mrCancel", "mrAbort", "mrRetry",
                                      "mrIgnore", "mrYes", "mrNo"})
                      : value.AsInt();
  else if (name == "Default") Default = value.AsBool();
  else if (name == "Cancel") Cancel = value.AsBool();
  else if (name == "Layout") Layout = LayoutOf(value);
  else if (name == "Margin") Margin = value.AsInt();
  else if (name == "Spacing") Spacing = value.AsInt();
  else if (name == "NumGlyphs") SetNumGlyphs(value.AsInt());
  else return TWinControl::SetProperty(name, value);
  return true;
}
