/*
 * Keeps two structures over the same objects: owners, which delete what they own, and parents,
 * which lay out, paint and hit-test the controls they hold. Setters such as SetCaption and SetFont
 * store a changed value, then send a message through Perform to Notify, which asks for a repaint;
 * colour and font changes are also broadcast to the children. Layout runs downwards: Realign
 * places children with SetBoundsRaw, whose Resized call makes a windowed child lay out its own.
 * Painting follows PaintOrder, and ControlAt walks that order backwards. Repaint requests, mouse
 * capture and form positions go through the shared Application object.
 */
#include "platform/ui/control.h"

#include <algorithm>
#include <cctype>

#include "platform/core/text.h"
#include "platform/ui/application.h"
#include "platform/ui/formfile.h"
#include "platform/ui/forms.h"

// ---- TComponent -------------------------------------------------------------

TComponent::TComponent(TComponent* owner) : owner_(owner) {
  // The object is still under construction here, so Insert may store the pointer but not call the
  // derived class through it.
  if (owner_) owner_->Insert(this);
}

// By the time this runs for a windowed control, ~TWinControl has already deleted its children. A
// control that is both owned and a child is still deleted once, because its destructors take it
// out of both lists.
TComponent::~TComponent() {
  while (!components_.empty()) delete components_.back();  // each removes itself
  if (owner_) owner_->Remove(this);
}

void TComponent::Insert(TComponent* c) { components_.push_back(c); }

void TComponent::Remove(TComponent* c) {
  auto it = std::find(components_.begin(), components_.end(), c);
  if (it != components_.end()) components_.erase(it);
}

// Looks at direct components alone, not at what they own in turn; with duplicate names the one
// inserted first wins.
TComponent* TComponent::FindComponent(const std::string& name) const {
  for (TComponent* c : components_)
    if (plat::SameText(c->Name, name)) return c;
  return nullptr;
}

// Last stop of the SetProperty chain: a class tests its own names and hands the rest to its base,
// so false from here means no class on the way knew the name.
bool TComponent::SetProperty(const std::string& name, const TValue& value) {
  if (name == "Tag") {
    Tag = value.AsInt();
    return true;
  }
  return false;
}

bool TComponent::SetEvent(const std::string&, const THandler&) { return false; }

// ---- TControl ---------------------------------------------------------------

TControl::TControl(TComponent* owner) : TComponent(owner) {}

TControl::~TControl() {
  Application.ControlGone(this);
  if (parent_) {
    auto& list = parent_->controls_;
    // Must leave the list before Realign, which would otherwise lay out a control that is half
    // destroyed.
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    // An unaligned or hidden child took no space from its siblings, so a repaint is enough for it.
    if (align_ != alNone && visible_) parent_->Realign();
    parent_->Invalidate();
  }
}

void TControl::SetParent(TWinControl* parent) {
  if (parent == parent_) return;
  if (parent_) {
    auto& list = parent_->controls_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    parent_->Realign();
    parent_->Invalidate();
  }
  parent_ = parent;
  if (parent_) {
    // The end of the list is the top of the z-order, so a control that changes parent arrives
    // above its new siblings.
    parent_->controls_.push_back(this);
    if (parentFont_) font_ = parent_->Font();
    if (parentColor_) color_ = parent_->Color();
    parent_->Realign();
  }
  Invalidate();
}

// The search starts at the control itself, so a form returns itself and a control on a form nested
// in another gets the inner one. Null when no form is above.
TForm* TControl::ParentForm() const {
  const TControl* c = this;
  while (c) {
    if (auto* f = dynamic_cast<TForm*>(const_cast<TControl*>(c))) return f;
    c = c->Parent();
  }
  return nullptr;
}

// Stores negative sizes as 0. Resized runs after all four fields are set, so its handlers read the
// new bounds; a pure move does not run it.
void TControl::SetBoundsRaw(int left, int top, int width, int height) {
  bool resized = width != width_ || height != height_;
  left_ = left;
  top_ = top;
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  if (resized) Resized();
}

void TControl::SetBounds(int left, int top, int width, int height) {
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  // Asked for before and after the change, so that the old place is repainted as well as the new
  // one.
  Invalidate();
  SetBoundsRaw(left, top, width, height);
  // For a visible aligned control the parent's layout has the last word. A lone alTop child given
  // (10, 50, 80, 20) in a client area 200 wide ends at (0, 0, 200, 20): its height counts, while
  // Top merely orders it among other alTop children.
  if (parent_ && align_ != alNone) parent_->Realign();
  Invalidate();
}

void TControl::SetAlign(TAlign a) {
  if (a == align_) return;
  align_ = a;
  if (parent_) parent_->Realign();
  Invalidate();
}

void TControl::SetVisible(bool v) {
  if (v == visible_) return;
  visible_ = v;
  // Runs after the flag is stored, so Showing() already answers false for this control and its
  // children.
  if (!v) Application.ControlHidden(this);
  // Aligned siblings and a frame's child screen take the space up or give it back.
  if (parent_) parent_->Realign();
  Perform(cmVisibleChanged);
  Application.Invalidate();
}

bool TControl::Showing() const {
  if (!visible_) return false;
  return parent_ ? parent_->Showing() : true;
}

void TControl::SetEnabled(bool v) {
  if (v == enabled_) return;
  enabled_ = v;
  if (!v) Application.ControlDisabled(this);
  Perform(cmEnabledChanged);
}

// Walks up through all parents, so a control whose own flag is true still gives false inside a
// disabled panel. SetEnabled notifies just the control it is called on; children learn of the
// change by asking here.
bool TControl::IsEnabled() const {
  for (const TControl* c = this; c; c = c->Parent())
    if (!c->Enabled()) return false;
  return true;
}

void TControl::SetCaption(const std::string& text) {
  if (text == caption_) return;
  caption_ = text;
  Perform(cmTextChanged);
}

void TControl::SetColor(TColor c) {
  // Cleared before the equality test: setting the very colour the parent has now still stops the
  // control from following later changes.
  parentColor_ = false;
  if (c == color_) return;
  color_ = c;
  Perform(cmColorChanged);
  if (auto* w = dynamic_cast<TWinControl*>(this)) {
    TMessage m{cmParentColorChanged};
    w->Broadcast(m);
  }
}

// Turning this off keeps the current colour; turning it on takes the parent's at once.
void TControl::SetParentColor(bool v) {
  parentColor_ = v;
  if (v && parent_ && parent_->Color() != color_) {
    color_ = parent_->Color();
    Perform(cmColorChanged);
  }
}

// Recurses through Notify: a child that follows its parent's font copies it and calls FontChanged
// itself, so the change travels down until it meets a control with its own font or one that
// already has the same font.
void TControl::FontChanged() {
  Perform(cmFontChanged);
  if (auto* w = dynamic_cast<TWinControl*>(this)) {
    TMessage m{cmParentFontChanged};
    w->Broadcast(m);
  }
}

void TControl::SetFont(const TFont& f) {
  parentFont_ = false;
  if (f == font_) return;
  font_ = f;
  FontChanged();
}

// This and the setters below edit a copy and pass it to SetFont, so they share its equality test
// and notifications, and they too stop the control from following its parent's font.
void TControl::SetFontColor(TColor c) {
  TFont f = font_;
  f.Color = c;
  SetFont(f);
}

void TControl::SetFontStyle(TFontStyles s) {
  TFont f = font_;
  f.Style = s;
  SetFont(f);
}

void TControl::SetFontHeight(int h) {
  TFont f = font_;
  f.Height = h;
  SetFont(f);
}

void TControl::SetFontSize(int points) {
  TFont f = font_;
  f.SetSize(points);
  SetFont(f);
}

void TControl::SetFontName(const std::string& name) {
  TFont f = font_;
  f.Name = name;
  SetFont(f);
}

void TControl::SetParentFont(bool v) {
  parentFont_ = v;
  if (v && parent_ && !(parent_->Font() == font_)) {
    font_ = parent_->Font();
    FontChanged();
  }
}

// Worked out on request up the parent chain, so a change at a parent needs no message. The
// control's own flag counts when it does not follow its parent or has none.
bool TControl::ShowHint() const {
  if (parentShowHint_ && parent_) return parent_->ShowHint();
  return showHint_;
}

void TControl::SetShowHint(bool v) {
  showHint_ = v;
  parentShowHint_ = false;
}

void TControl::SetParentShowHint(bool v) { parentShowHint_ = v; }

void TControl::BringToFront() {
  if (!parent_) {
    if (auto* f = dynamic_cast<TForm*>(this)) Application.BringFormToFront(f);
    return;
  }
  // Moves the control to the end of the list, the top of its group; PaintOrder still draws
  // windowed controls above windowless siblings.
  auto& list = parent_->controls_;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  list.push_back(this);
  Invalidate();
}

void TControl::SendToBack() {
  if (!parent_) return;
  auto& list = parent_->controls_;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  list.insert(list.begin(), this);
  Invalidate();
}

void TControl::Invalidate() { Application.InvalidateControl(*this); }

// Each level adds its client offset and its position, then hands over to the parent. Take x = 5 in
// a control at Left 10 with client offset 2: it is 17 in the parent, and 117 on the surface if
// that parent is a form without client offset whose origin is 100.
TPoint TControl::ClientToScreen(TPoint p) const {
  TPoint off = ClientOffset();
  p.X += off.X + left_;
  p.Y += off.Y + top_;
  if (parent_) return parent_->ClientToScreen(p);
  if (auto* f = dynamic_cast<const TForm*>(this)) {
    TPoint o = Application.FormOrigin(*f);
    // A top-level form is placed by the application's origin, so its own Left and Top are taken
    // out again.
    return {p.X - left_ + o.X, p.Y - top_ + o.Y};
  }
  return p;
}

// The mapping is a plain shift, so the surface position of (0, 0) is all that must be subtracted:
// in the example above 117 - 112 = 5.
TPoint TControl::ScreenToClient(TPoint p) const {
  TPoint zero = ClientToScreen({0, 0});
  return {p.X - zero.X, p.Y - zero.Y};
}

bool TControl::MouseCapture() const { return Application.Capture() == this; }

void TControl::SetMouseCapture(bool v) {
  if (v)
    Application.SetCapture(this);
  else if (MouseCapture())
    Application.SetCapture(nullptr);
}

// Runs synchronously; the result stays 0 unless a Notify override writes it.
long TControl::Perform(int msg, long wparam, TObject* sender) {
  TMessage m{msg, wparam, sender, 0};
  Notify(m);
  return m.Result;
}

void TControl::Notify(TMessage& m) {
  switch (m.Msg) {
    case cmParentFontChanged:
      // The comparison ends the recursion early: a child that already has the parent's font
      // neither repaints nor tells its children.
      if (parentFont_ && parent_ && !(parent_->Font() == font_)) {
        font_ = parent_->Font();
        FontChanged();
      }
      break;
    case cmParentColorChanged:
      if (parentColor_ && parent_ && parent_->Color() != color_) {
        color_ = parent_->Color();
        Perform(cmColorChanged);
      }
      break;
    case cmEnabledChanged:
    case cmColorChanged:
    case cmFontChanged:
    case cmTextChanged:
    case cmVisibleChanged:
    case cmSysColorChange:
      Invalidate();
      break;
    default:
      break;
  }
}

void TControl::Paint(TCanvas&) {}

void TControl::Click() {
  if (OnClick) OnClick(this);
}

void TControl::DblClick() {
  if (OnDblClick) OnDblClick(this);
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int x, int y) {
  if (OnMouseMove) OnMouseMove(this, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (OnMouseUp) OnMouseUp(this, button, shift, x, y);
}

// DblClick runs before the press is reported, and MouseDown follows even when ClickEvents is off.
void TControl::DoubleClickPress(TShiftState shift, int x, int y) {
  if (ClickEvents) DblClick();
  MouseDown(mbLeft, shift | ssDouble, x, y);
}

namespace {

// The index is cast straight to TAlign, so the names must stay in the order of that enum.
TAlign AlignOf(const TValue& v) {
  return static_cast<TAlign>(
      v.AsEnum({"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient"}));
}

// Font.* properties of a form description.
bool SetFontProperty(TFont& f, const std::string& name, const TValue& value) {
  if (name == "Font.Color") {
    f.Color = value.AsColor();
  } else if (name == "Font.Height") {
    f.Height = value.AsInt();
  } else if (name == "Font.Size") {
    f.SetSize(value.AsInt());
  } else if (name == "Font.Name") {
    f.Name = value.AsString();
  } else if (name == "Font.Style") {
    // Starts empty, so the listed styles replace the old ones: fsBold alone on an italic font
    // leaves bold only. An unknown name throws before the font is touched.
    TFontStyles s = 0;
    for (const std::string& item : value.AsSet()) {
      if (item == "fsBold") s |= fsBold;
      else if (item == "fsItalic") s |= fsItalic;
      else if (item == "fsUnderline") s |= fsUnderline;
      else if (item == "fsStrikeOut") s |= fsStrikeOut;
      else throw TFormError("unknown font style " + item);
    }
    f.Style = s;
  } else {
    return false;
  }
  return true;
}

}  // namespace

// Goes through the setters, so layout and notifications run as they do from code and the order of
// properties matters: Color switches ParentColor off, and a later ParentColor = true takes the
// parent's colour again.
bool TControl::SetProperty(const std::string& name, const TValue& value) {
  // A form's geometry stays within what the canvas adds up without overflow.
  if (name == "Left") SetLeft(std::clamp(value.AsInt(), -kMaxFormExtent, kMaxFormExtent));
  else if (name == "Top") SetTop(std::clamp(value.AsInt(), -kMaxFormExtent, kMaxFormExtent));
  else if (name == "Width") SetWidth(std::clamp(value.AsInt(), 0, kMaxFormExtent));
  else if (name == "Height") SetHeight(std::clamp(value.AsInt(), 0, kMaxFormExtent));
  else if (name == "Align") SetAlign(AlignOf(value));
  else if (name == "Visible") SetVisible(value.AsBool());
  else if (name == "Enabled") SetEnabled(value.AsBool());
  else if (name == "Caption" || name == "Text") SetCaption(value.AsString());
  else if (name == "Color") SetColor(value.AsColor());
  else if (name == "ParentColor") SetParentColor(value.AsBool());
  else if (name == "ParentFont") SetParentFont(value.AsBool());
  else if (name == "Hint") Hint = value.AsString();
  else if (name == "PopupMenu") PopupMenuName = value.AsIdent();
  else if (name == "ShowHint") SetShowHint(value.AsBool());
  else if (name == "ParentShowHint") SetParentShowHint(value.AsBool());
  else if (name.rfind("Font.", 0) == 0) {
    // Works on a copy, so an unknown Font name returns false with the control's font unchanged.
    TFont f = font_;
    if (!SetFontProperty(f, name, value)) return false;
    SetFont(f);
  } else {
    return TComponent::SetProperty(name, value);
  }
  return true;
}

bool TControl::SetEvent(const std::string& name, const THandler& h) {
  if (name == "OnClick") OnClick = h.As<TNotifyEvent>();
  else if (name == "OnDblClick") OnDblClick = h.As<TNotifyEvent>();
  else if (name == "OnMouseDown") OnMouseDown = h.As<TMouseEvent>();
  else if (name == "OnMouseUp") OnMouseUp = h.As<TMouseEvent>();
  else if (name == "OnMouseMove") OnMouseMove = h.As<TMouseMoveEvent>();
  else return TComponent::SetEvent(name, h);
  return true;
}

// ---- TWinControl ------------------------------------------------------------

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

TWinControl::~TWinControl() {
  while (!controls_.empty()) delete controls_.back();  // each removes itself
}

void TWinControl::Broadcast(TMessage& m) {
  // A handler may delete or move children, so the loop runs over a copy and skips pointers no
  // longer in the list before using them. Children added meanwhile are not told, and all share one
  // message, including its Result.
  std::vector<TControl*> copy = controls_;
  for (TControl* c : copy) {
    if (std::find(controls_.begin(), controls_.end(), c) == controls_.end()) continue;
    c->Notify(m);
  }
}

void TWinControl::Notify(TMessage& m) { TControl::Notify(m); }

// Each placed edge child cuts its strip off r. In a 200 x 100 area, an alTop of height 20, an
// alBottom of 10 and an alLeft of 50 leave the alClient child (50, 20, 150, 70). Once strips use
// up more than there is, r gets a negative size, which SetBoundsRaw stores as 0.
TRect TWinControl::AlignControls(TRect r) {
  auto place = [&](TAlign kind) {
    std::vector<TControl*> list;
    for (TControl* c : controls_)
      if (c->Align() == kind && c->Visible()) list.push_back(c);
    // Nearest to the edge goes first, judged by the current bounds, so moving a control past a
    // sibling swaps them. The sort is stable: equal positions keep their z-order.
    std::stable_sort(list.begin(), list.end(), [kind](TControl* a, TControl* b) {
      switch (kind) {
        case alTop: return a->Top() < b->Top();
        case alBottom: return a->Top() + a->Height() > b->Top() + b->Height();
        case alLeft: return a->Left() < b->Left();
        case alRight: return a->Left() + a->Width() > b->Left() + b->Width();
        default: return false;
      }
    });
    for (TControl* c : list) {
      switch (kind) {
        case alTop:
          c->SetBoundsRaw(r.Left, r.Top, r.Width(), c->Height());
          r.Top += c->Height();
          break;
        case alBottom:
          c->SetBoundsRaw(r.Left, r.Bottom - c->Height(), r.Width(), c->Height());
          r.Bottom -= c->Height();
          break;
        case alLeft:
          c->SetBoundsRaw(r.Left, r.Top, c->Width(), r.Height());
          r.Left += c->Width();
          break;
        case alRight:
          c->SetBoundsRaw(r.Right - c->Width(), r.Top, c->Width(), r.Height());
          r.Right -= c->Width();
          break;
        // Does not shrink r, so several alClient children cover the same area, and the returned
        // rest is the area they fill.
        case alClient:
          c->SetBoundsRaw(r.Left, r.Top, r.Width(), r.Height());
          break;
        default:
          break;
      }
    }
  };
  // The fixed order decides the corners: top and bottom strips take the full width, left and right
  // ones get the height between them.
  place(alTop);
  place(alBottom);
  place(alLeft);
  place(alRight);
  TRect rest = r;
  place(alClient);
  return rest;
}

void TWinControl::Realign() {
  AlignControls(ClientRect());
  Invalidate();
}

void TWinControl::Resized() {
  Realign();
  if (OnResize) OnResize(this);
}

// Focus is kept per form, so controls on different forms can answer true at the same time.
bool TWinControl::Focused() const {
  TForm* f = ParentForm();
  return f && f->ActiveControl() == this;
}

bool TWinControl::CanFocus() const { return Showing() && IsEnabled(); }

void TWinControl::SetFocus() {
  TForm* f = ParentForm();
  // A form is its own ParentForm and is left out, so it never becomes its own active control.
  if (f && f != this) f->SetActiveControl(this);
}

// The key is a reference, so a handler can change what the caller goes on to use.
void TWinControl::KeyDown(int& key, TShiftState shift) {
  if (OnKeyDown) OnKeyDown(this, key, shift);
}

void TWinControl::KeyUp(int& key, TShiftState shift) {
  if (OnKeyUp) OnKeyUp(this, key, shift);
}

void TWinControl::KeyPress(char& key) {
  if (OnKeyPress) OnKeyPress(this, key);
}

std::vector<TControl*> TWinControl::PaintOrder() const {
  // Child screens of a frame lie below the frame's own controls.
  std::vector<TControl*> order;
  // Three passes, each keeping the z-order within its group: a list of button, label, child form
  // gives form, label, button. A form is windowed too, hence the exclusion in the last pass.
  order.reserve(controls_.size());
  for (TControl* c : controls_)
    if (c->IsForm()) order.push_back(c);
  for (TControl* c : controls_)
    if (!c->IsWindowed()) order.push_back(c);
  for (TControl* c : controls_)
    if (c->IsWindowed() && !c->IsForm()) order.push_back(c);
  return order;
}

TControl* TWinControl::ControlAt(TPoint p) {
  std::vector<TControl*> order = PaintOrder();
  // Backwards through the paint order, so the control drawn on top is found first.
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    TControl* c = *it;
    if (!c->Visible() || !c->BoundsRect().Contains(p)) continue;
    if (!c->Enabled()) continue;  // the press goes to what lies below
    if (auto* w = dynamic_cast<TWinControl*>(c)) {
      TPoint off = w->ClientOffset();
      // Moves the point into the child's client coordinates: (60, 40) over a child at (50, 30)
      // with client offset (2, 2) becomes (8, 8). A point on the border, outside the client area,
      // belongs to the child itself, as its own children are clipped there.
      TPoint inner{p.X - w->Left() - off.X, p.Y - w->Top() - off.Y};
      if (!w->ClientRect().Contains(inner)) return w;
      return w->ControlAt(inner);
    }
    return c;
  }
  return this;
}

// evenHidden reaches just the control passed in; PaintTree calls back without it, so hidden
// children stay unpainted.
void PaintControl(TCanvas& canvas, TControl& control, bool evenHidden) {
  if ((!control.Visible() && !evenHidden) || control.Width() <= 0 || control.Height() <= 0) return;
  TCanvasState outer(canvas, control.BoundsRect());
  canvas.Font = control.Font();
  control.PaintNonClient(canvas);
  TPoint off = control.ClientOffset();
  TRect client = control.ClientRect().Offset(off.X, off.Y);
  TCanvasState inner(canvas, client);
  // Set again because PaintNonClient may have changed the canvas font.
  canvas.Font = control.Font();
  // The static cast relies on IsWindowed being true exactly for TWinControl and its descendants.
  if (control.IsWindowed())
    static_cast<TWinControl&>(control).PaintTree(canvas);
  else
    control.Paint(canvas);
}

void TWinControl::PaintTree(TCanvas& canvas) {
  {
    // Confined to its own block so that the saved state ends before the children are painted.
    TCanvasState keep(canvas);
    Paint(canvas);
  }
  for (TControl* c : PaintOrder()) PaintControl(canvas, *c);
}

bool TWinControl::SetProperty(const std::string& name, const TValue& value) {
  if (name == "TabOrder") TabOrder = value.AsInt();
  else if (name == "TabStop") TabStop = value.AsBool();
  else return TControl::SetProperty(name, value);
  return true;
}

bool TWinControl::SetEvent(const std::string& name, const THandler& h) {
  if (name == "OnEnter") OnEnter = h.As<TNotifyEvent>();
  else if (name == "OnExit") OnExit = h.As<TNotifyEvent>();
  else if (name == "OnResize") OnResize = h.As<TNotifyEvent>();
  else if (name == "OnKeyDown") OnKeyDown = h.As<TKeyEvent>();
  else if (name == "OnKeyUp") OnKeyUp = h.As<TKeyEvent>();
  else if (name == "OnKeyPress") OnKeyPress = h.As<TKeyPressEvent>();
  else return TControl::SetEvent(name, h);
  return true;
}

// The first real accelerator decides and later ones are ignored. In "A&&B&C" the pair is skipped
// whole and 'C' is compared. An empty caption or a lone '&' at the end gives false.
bool IsAccel(char ch, const std::string& caption) {
  for (size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    if (caption[i + 1] == '&') {
      ++i;
      continue;
    }
    // The casts matter: toupper is undefined for negative values, which a plain char outside ASCII
    // can have.
    return std::toupper(static_cast<unsigned char>(caption[i + 1])) ==
           std::toupper(static_cast<unsigned char>(ch));
  }
  return false;
}
