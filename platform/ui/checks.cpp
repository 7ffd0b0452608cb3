/*
 * Paints check boxes and radio buttons and turns clicks, the space bar and the caption's
 * accelerator into state changes. These inputs all end in Toggle, which goes through SetState for
 * a check box and SetChecked for a radio button. Both leave early when nothing changes, otherwise
 * they store the state and ask for a repaint before any OnClick, so a handler reads the new state.
 * The shared Paint places box and caption and leaves the mark itself to DrawMark.
 */
#include "platform/ui/checks.h"

#include <algorithm>

#include "platform/ui/application.h"
#include "platform/ui/ctlpaint.h"
#include "platform/ui/formfile.h"

namespace {

constexpr int kBox = 13;

}  // namespace

// ---- TButtonControl --------------------------------------------------------------

TButtonControl::TButtonControl(TComponent* owner) : TWinControl(owner) {
  SetBoundsRaw(0, 0, 97, 17);
  TabStop = true;
}

void TButtonControl::SetAlignment(TAlignment a) {
  alignment_ = a;
  Invalidate();
}

// Centred vertically, but never above the top edge. At the initial size of 97 x 17, y is (17 - 13)
// / 2 = 2 and x is 0, or 97 - 13 = 84 for taLeftJustify. taCenter is placed like taRightJustify.
TRect TButtonControl::MarkRect() const {
  int y = std::max(0, (Height() - kBox) / 2);
  int x = alignment_ == taLeftJustify ? std::max(0, Width() - kBox) : 0;
  return Bounds(x, y, kBox, kBox);
}

// While Loading is set the state still changes, but no handler runs.
void TButtonControl::Clicked_() {
  if (!Loading && OnClick) OnClick(this);
}

// Replaces TControl::Click, which would run OnClick directly. Here the handler follows a state
// change, so clicking a radio button that is already ticked runs nothing.
void TButtonControl::Click() { Toggle(); }

void TButtonControl::Paint(TCanvas& canvas) {
  canvas.Brush.Color = Color();
  canvas.Brush.Style = bsSolid;
  canvas.FillRect(ClientRect());
  TRect box = MarkRect();
  DrawMark(canvas, box);
  canvas.Font = Font();
  canvas.Brush.Style = bsClear;
  TRect text = alignment_ == taLeftJustify ? Rect(0, 0, box.Left - 4, Height())
                                           : Rect(box.Right + 4, 0, Width(), Height());
  // Measure in a copy, because text is still needed below for the full width beside the box.
  TRect calc = text;
  canvas.DrawText(Caption(), calc, dtSingleLine | dtCalcRect);
  int h = calc.Height(), w = calc.Width();
  TRect at = Rect(text.Left, (Height() - h) / 2, text.Left + w, (Height() - h) / 2 + h);
  // Moves the caption against the box: with text from 0 to 80 and a measured width of 30, it goes
  // from 0..30 to 50..80.
  if (alignment_ == taLeftJustify) at = at.Offset(text.Width() - w, 0);
  if (!IsEnabled()) {
    TRect shadow = at.Offset(1, 1);
    canvas.Font.Color = clBtnHighlight;
    canvas.DrawText(Caption(), shadow, dtSingleLine);
    canvas.Font.Color = clGrayText;
  }
  canvas.DrawText(Caption(), at, dtSingleLine);
  if (Focused() && !Caption().empty()) DrawFocusFrame(canvas, at.Inflate(1, 1));
}

void TButtonControl::KeyDown(int& key, TShiftState shift) {
  // OnKeyDown runs first and gets key by reference, so a handler that sets it to 0 keeps the space
  // bar from toggling.
  TWinControl::KeyDown(key, shift);
  if (key == VK_SPACE) {
    key = 0;
    Toggle();
  }
}

bool TButtonControl::DialogChar(char ch) {
  if (!IsAccel(ch, Caption()) || !CanFocus()) return false;
  SetFocus();
  Toggle();
  return true;
}

bool TButtonControl::SetProperty(const std::string& name, const TValue& value) {
  if (name == "Checked") SetChecked(value.AsBool());
  else if (name == "Alignment")
    SetAlignment(static_cast<TAlignment>(value.AsEnum({"taLeftJustify", "taRightJustify", "taCenter"})));
  else if (name == "Ctl3D" || name == "ParentCtl3D") value.AsBool();
  else return TWinControl::SetProperty(name, value);
  return true;
}

// ---- TCheckBox -------------------------------------------------------------------

TCheckBox::TCheckBox(TComponent* owner) : TButtonControl(owner) {}

// Keeps state_ and checked_ in step; grayed counts as not checked. The early return also ends the
// recursion when a handler sets the same state again.
void TCheckBox::SetState(TCheckBoxState s) {
  if (s == state_) return;
  state_ = s;
  checked_ = s == cbChecked;
  Invalidate();
  Clicked_();
}

// With AllowGrayed the cycle is unchecked, grayed, checked, unchecked. Without it a grayed state
// set from code still leads to checked.
void TCheckBox::Toggle() {
  switch (state_) {
    case cbUnchecked: SetState(AllowGrayed ? cbGrayed : cbChecked); break;
    case cbChecked: SetState(cbUnchecked); break;
    case cbGrayed: SetState(cbChecked); break;
  }
}

void TCheckBox::DrawMark(TCanvas& canvas, const TRect& box) {
  TRect r = box;
  DrawFieldFrame(canvas, r);
  bool enabled = IsEnabled();
  canvas.Brush.Color = enabled && state_ != cbGrayed ? clWindow : clBtnFace;
  canvas.Brush.Style = bsSolid;
  canvas.FillRect(r);
  if (state_ == cbUnchecked) return;
  TColor ink = enabled && state_ != cbGrayed ? clWindowText : clGrayText;
  // A check mark of three-pixel strokes: down 2, then up 4.
  int x = r.Left + 1, y = r.Top + 3;
  for (int i = 0; i < 7; ++i) {
    int top = i < 3 ? y + i : y + 2 - (i - 4);
    for (int k = 0; k < 3; ++k) canvas.SetPixel(x + i, top + k, ink);
  }
}

bool TCheckBox::SetProperty(const std::string& name, const TValue& value) {
  if (name == "State")
    SetState(static_cast<TCheckBoxState>(value.AsEnum({"cbUnchecked", "cbChecked", "cbGrayed"})));
  else if (name == "AllowGrayed") AllowGrayed = value.AsBool();
  else return TButtonControl::SetProperty(name, value);
  return true;
}

// ---- TRadioButton ----------------------------------------------------------------

TRadioButton::TRadioButton(TComponent* owner) : TButtonControl(owner) {}

void TRadioButton::SetChecked(bool v) {
  if (v == checked_) return;
  checked_ = v;
  Invalidate();
  if (!v) return;
  // The others are changed directly rather than through SetChecked, and before Clicked_, so the
  // handler already finds them unticked. Radio buttons inside another container are not touched.
  if (Parent())
    for (TControl* c : Parent()->Controls())
      if (auto* other = dynamic_cast<TRadioButton*>(c); other && other != this && other->checked_) {
        other->checked_ = false;
        other->Invalidate();
      }
  Clicked_();
}

void TRadioButton::DrawMark(TCanvas& canvas, const TRect& box) {
  // A round well: dark upper left, light lower right, white inside.
  TRect r = Bounds(box.Left, box.Top, 12, 12);
  // The centre of 12 pixels lies between two of them; doubling keeps it whole. With r.Left = 0,
  // cx2 is 11 and dx runs from -11 to 11 in steps of 2.
  int cx2 = r.Left * 2 + 11, cy2 = r.Top * 2 + 11;  // twice the centre
  bool enabled = IsEnabled();
  for (int y = r.Top; y < r.Bottom; ++y)
    for (int x = r.Left; x < r.Right; ++x) {
      int dx = 2 * x - cx2, dy = 2 * y - cy2;
      int d = dx * dx + dy * dy;  // four times the squared distance
      // The limits are squares of doubled radii: 144 is radius 6, 100 is 5, 64 is 4, and 16 for
      // the dot is 2. The dot is thus 4 x 4 without its corners, as 3 * 3 + 3 * 3 = 18 is above
      // 16.
      if (d > 144) continue;
      bool upperLeft = dx + dy < 0;
      TColor c;
      if (d > 100) c = upperLeft ? clBtnShadow : clBtnHighlight;
      else if (d > 64) c = upperLeft ? cl3DDkShadow : cl3DLight;
      else c = enabled ? clWindow : clBtnFace;
      canvas.SetPixel(x, y, c);
      if (checked_ && d <= 16) canvas.SetPixel(x, y, enabled ? clWindowText : clGrayText);
    }
}
