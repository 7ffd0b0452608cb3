/*
 * Runs the life of a form: loading it from its description, showing, modal and MDI handling,
 * closing, keyboard focus and painting. LoadForm builds the components through BuildForm, which
 * calls back into SetProperty and SetEvent here, then binds fields and runs OnCreate. SetVisible
 * keeps Application and the MDI frame's activeChild_ in step with what is shown, and Close and
 * ShowModal share CloseQueryAndAction for asking the form's events. A form ends either at once
 * through Free or by way of Application through Release. A registry of form classes by name
 * completes the code.
 */
#include "platform/ui/forms.h"

#include <algorithm>
#include <map>

#include "platform/core/text.h"
#include "platform/ui/application.h"
#include "platform/ui/menus.h"
#include "platform/ui/paint.h"

namespace {

// Frame thickness and title height in pixels; FrameInsets and PaintNonClient must both use them,
// or the client area would not meet the painted frame.
constexpr int kBorder = 3;
constexpr int kCaption = 18;

}  // namespace

TForm::TForm(TComponent* owner) : TWinControl(owner) {
  // The base version is called to bypass TForm::SetVisible, which would report to Application and
  // could do so before FormCreated below.
  TControl::SetVisible(false);
  SetFont(TFont{});
  SetColor(clBtnFace);
  Application.FormCreated(this);
}

TForm::~TForm() {
  // OnDestroy ran in Free (here the derived form is gone already).
  // Children go first, while the form is still a form.
  while (!controls_.empty()) delete controls_.back();
  // The frame's pointer to its active child must not outlive this form.
  if (Parent())
    if (TForm* frame = Parent()->ParentForm(); frame && frame->activeChild_ == this)
      frame->activeChild_ = nullptr;
  Application.FormGone(this);
}

// OnDestroy runs here and not in the destructor, so a form removed with a plain delete never gets
// the event.
void TForm::Free() {
  if (!destroyed_) {
    destroyed_ = true;
    if (OnDestroy) OnDestroy(this);
  }
  delete this;
}

// The order matters: components must exist before fields can be bound to them, and OnCreate may
// use the fields, so it runs after the binding. An MDI child is shown last, when OnCreate is done.
void TForm::LoadForm(const std::string& name) {
  const std::string fileName = "forms/" + name + ".form";
  const std::string* text = FindFormText(name);
  if (!text) throw TFormError(fileName + ": no such form description");
  TFormNode root = ParseFormText(*text, fileName);
  BuildForm(*this, root, fileName, handlers_);
  for (const FieldBinding& f : fields_) {
    TComponent* c = FindComponent(f.name);
    // A field may also name the form itself, which FindComponent did not find.
    if (!c && plat::SameText(f.name, Name)) c = this;
    if (!c || !f.bind(c))
      throw TFormError(fileName + ": the form needs a component " + f.name + " of another kind" +
                       (c ? "" : " (there is none)"));
  }
  // Filled by the loop above when the description has an ActiveControl property.
  if (pendingActive_) SetActiveControl(pendingActive_);
  if (OnCreate) OnCreate(this);
  if (FormStyle == fsMDIChild) Show();
}

// Insets, not a rectangle: with a frame they are 3 left, 21 on top (3 + 18), 3 right and 3 at the
// bottom. The main form, borderless forms and forms with a parent, such as MDI children, have
// none.
TRect TForm::FrameInsets() const {
  if (IsDesktop() || borderStyle_ == bsNone || Parent()) return Rect(0, 0, 0, 0);
  return Rect(kBorder, kBorder + kCaption, kBorder, kBorder);
}

bool TForm::IsDesktop() const { return Application.MainForm() == this; }

void TForm::SetBorderStyle(TFormBorderStyle b) {
  if (b == borderStyle_) return;
  borderStyle_ = b;
  // The insets may have changed with the style, so the design size is applied again: the client
  // area keeps its size and the outer bounds adapt.
  if (designClientWidth_ > 0 || designClientHeight_ > 0)
    SetClientSize(designClientWidth_, designClientHeight_);
  Invalidate();
}

// Sizes are given for the client area and widened by the frame: 200 by 100 on a framed form gives
// bounds of 206 by 124. The pair is remembered for a later change of border style.
void TForm::SetClientSize(int width, int height) {
  designClientWidth_ = width;
  designClientHeight_ = height;
  TRect in = FrameInsets();
  SetBounds(Left(), Top(), width + in.Left + in.Right, height + in.Top + in.Bottom);
}

TRect TForm::ClientRect() const {
  TRect in = FrameInsets();
  // Clamped at zero, since a form can be smaller than its own frame.
  return Rect(0, 0, std::max(0, Width() - in.Left - in.Right),
              std::max(0, Height() - in.Top - in.Bottom));
}

TPoint TForm::ClientOffset() const {
  TRect in = FrameInsets();
  return {in.Left, in.Top};
}

// Does nothing if the form already has a parent, is the main form itself, or the main form is no
// MDI frame; Show then treats it as an ordinary form.
void TForm::AttachToFrame() {
  TForm* frame = Application.MainForm();
  if (Parent() || !frame || frame == this || frame->FormStyle != fsMDIForm) return;
  SetParent(frame);
}

void TForm::Show() {
  // Attaching comes first because SetVisible centres only forms without a parent.
  if (FormStyle == fsMDIChild) AttachToFrame();
  SetVisible(true);
  BringToFront();
  if (Parent()) {
    TForm* frame = Parent()->ParentForm();
    // OnActivate runs only when the active child really changes, so showing the same child again
    // does not repeat it.
    if (frame && frame->activeChild_ != this) {
      frame->activeChild_ = this;
      if (OnActivate) OnActivate(this);
    }
  } else {
    Application.SetActiveForm(this);
  }
}

void TForm::SetVisible(bool v) {
  if (v == Visible()) return;
  // Centring happens on the first showing only, so a form moved later stays where it was put. On
  // an 800 by 600 design area, a form of 206 by 124 lands at 297, 238. Both centre positions use
  // the design area.
  if (v && !shownOnce_ && !Parent()) {
    TSize desk = Application.DesignSize();
    if (Position == poScreenCenter || Position == poMainFormCenter)
      SetBounds((desk.cx - Width()) / 2, (desk.cy - Height()) / 2, Width(), Height());
  }
  if (v) shownOnce_ = true;
  TControl::SetVisible(v);
  if (v) {
    Application.FormShown(this);
    if (OnShow) OnShow(this);
  } else {
    if (Parent()) {
      TForm* frame = Parent()->ParentForm();
      if (frame && frame->activeChild_ == this) frame->activeChild_ = nullptr;
    }
    Application.FormHidden(this);
    if (OnHide) OnHide(this);
  }
}

// A form waiting for release counts as not showing, whatever its Visible flag says.
bool TForm::Showing() const {
  if (releasing_) return false;
  return TControl::Showing();
}

// action comes in as the caller's default and goes out as OnClose left it. False means the form
// stays open, because OnCloseQuery refused or OnClose chose caNone.
bool TForm::CloseQueryAndAction(TCloseAction& action) {
  bool can = true;
  if (OnCloseQuery) OnCloseQuery(this, can);
  if (!can) return false;
  if (OnClose) OnClose(this, action);
  return action != caNone;
}

void TForm::Close() {
  // A modal form only gets a result here; the loop in ShowModal notices it and asks the close
  // events, so they are not run twice.
  if (modal_) {
    ModalResult = mrCancel;
    return;
  }
  TCloseAction action = FormStyle == fsMDIChild ? caMinimize : caHide;
  if (!CloseQueryAndAction(action)) return;
  // For the main form, whatever action is left other than caNone ends the program. Elsewhere
  // caMinimize and caHide both end in Hide.
  if (Application.MainForm() == this) {
    Application.Terminate();
  } else if (action == caFree) {
    Release();
  } else {
    Hide();
  }
}

int TForm::ShowModal() {
  TForm* before = Application.ActiveForm();
  modal_ = true;
  // Reset before Show, so that a result set by OnShow is kept.
  ModalResult = mrNone;
  Show();
  Application.SetCapture(nullptr);
  while (true) {
    Application.HandleMessage();
    // When the program ends, the loop is left without asking the close events, and a missing
    // result becomes mrCancel.
    if (Application.Terminated()) {
      if (ModalResult == mrNone) ModalResult = mrCancel;
      break;
    }
    if (ModalResult == mrNone) continue;
    TCloseAction action = caHide;
    // A refused close must clear the result, or the next round would ask again at once.
    if (!CloseQueryAndAction(action)) {
      ModalResult = mrNone;
      continue;
    }
    // The members used below are still needed after Release, so ReleaseLater must not delete the
    // form immediately.
    if (action == caFree) Release();
    break;
  }
  modal_ = false;
  Hide();
  if (before && before != this) Application.SetActiveForm(before);
  return ModalResult;
}

void TForm::Release() {
  // Repeated calls are ignored, so the form is handed to ReleaseLater once. The flag is set before
  // Hide, so Showing is already false when OnHide runs.
  if (releasing_) return;
  releasing_ = true;
  Hide();
  Application.ReleaseLater(this);
}

void TForm::SetActiveControl(TWinControl* c) {
  if (c == activeControl_) return;
  TWinControl* old = activeControl_;
  // Switched before the events, so OnExit and OnEnter handlers both see the new control. Null is
  // allowed and leaves no control active.
  activeControl_ = c;
  if (old && old->OnExit) old->OnExit(old);
  if (c && c->OnEnter) c->OnEnter(c);
  Invalidate();
}

namespace {

// Depth first: a container's children come directly after it, before its next sibling. A panel
// with TabOrder 0 holding two edits thus puts both ahead of a button with TabOrder 1. Nested forms
// are left out with all they contain, and equal TabOrder values keep the order of Controls().
void CollectTabStops(TWinControl& w, std::vector<TWinControl*>& out) {
  std::vector<TWinControl*> kids;
  for (TControl* c : w.Controls())
    if (auto* k = dynamic_cast<TWinControl*>(c))
      if (!dynamic_cast<TForm*>(k)) kids.push_back(k);
  std::stable_sort(kids.begin(), kids.end(),
                   [](TWinControl* a, TWinControl* b) { return a->TabOrder < b->TabOrder; });
  for (TWinControl* k : kids) {
    if (k->TabStop) out.push_back(k);
    CollectTabStops(*k, out);
  }
}

}  // namespace

void TForm::SelectNext(bool forward) {
  std::vector<TWinControl*> stops;
  CollectTabStops(*this, stops);
  stops.erase(std::remove_if(stops.begin(), stops.end(),
                             [](TWinControl* c) { return !c->CanFocus(); }),
              stops.end());
  if (stops.empty()) return;
  auto it = std::find(stops.begin(), stops.end(), activeControl_);
  // If the active control is not among the stops, forward starts at the first and backward at the
  // last.
  size_t i = 0;
  if (it == stops.end()) {
    i = forward ? 0 : stops.size() - 1;
  } else {
    size_t cur = static_cast<size_t>(it - stops.begin());
    // Wraps at both ends. Adding the size before subtracting keeps the unsigned value from going
    // below zero: of 3 stops, back from 0 gives (0 + 3 - 1) % 3 = 2.
    i = forward ? (cur + 1) % stops.size() : (cur + stops.size() - 1) % stops.size();
  }
  SetActiveControl(stops[i]);
}

// Aligned controls take their share first; every MDI child then gets the whole remaining area, so
// the children lie on top of one another.
TRect TForm::AlignControls(TRect r) {
  TRect rest = TWinControl::AlignControls(r);
  mdiRect_ = rest;
  if (FormStyle == fsMDIForm)
    for (TForm* child : MDIChildren())
      child->SetBoundsRaw(rest.Left, rest.Top, rest.Width(), rest.Height());
  return rest;
}

std::vector<TForm*> TForm::MDIChildren() const {
  std::vector<TForm*> list;
  for (TControl* c : Controls())
    if (auto* f = dynamic_cast<TForm*>(c))
      if (!f->Releasing()) list.push_back(f);
  return list;
}

// The last visible child counts as the top one, which relies on the order of Controls(). This may
// differ from activeChild_, which Show and SetVisible maintain.
TForm* TForm::ActiveMDIChild() const {
  TForm* top = nullptr;
  for (TForm* f : MDIChildren())
    if (f->Visible()) top = f;
  return top;
}

void TForm::Paint(TCanvas& canvas) {
  // The face is left out where children paint all of it anyway.
  const TRect client = ClientRect();
  canvas.Brush.Color = Color();
  canvas.Brush.Style = bsSolid;
  // With an OnPaint handler the whole client area is filled, as a clean ground for what it draws.
  // PaintCanvas is set only while that handler runs.
  if (OnPaint) canvas.FillRect(client);
  else FillUncovered(canvas, client, *this);
  if (OnPaint) {
    PaintCanvas = &canvas;
    OnPaint(this);
    PaintCanvas = nullptr;
  }
}

void TForm::PaintNonClient(TCanvas& canvas) {
  TRect in = FrameInsets();
  if (in.Top == 0) return;
  TRect r = Rect(0, 0, Width(), Height());
  canvas.Frame3D(r, clSilver, clBlack, 1);
  canvas.Frame3D(r, clWhite, clGray, 1);
  canvas.Frame3D(r, clSilver, clSilver, 1);
  bool active = Application.ActiveForm() == this || Modal();
  // The bar is kCaption - 1 = 17 pixels high, and the silver line below it takes the last row of
  // the caption height.
  TRect bar = Rect(r.Left, r.Top, r.Right, r.Top + kCaption - 1);
  canvas.Brush.Color = active ? clActiveCaption : clInactiveCaption;
  canvas.Brush.Style = bsSolid;
  canvas.FillRect(bar);
  canvas.Brush.Color = clSilver;
  canvas.FillRect(Rect(bar.Left, bar.Bottom, bar.Right, bar.Bottom + 1));
  // The system-menu box: a grey square with its bar, a black line at its right.
  TRect box = SystemMenuBoxRect(*this);
  canvas.Brush.Color = clSilver;
  canvas.FillRect(box);
  canvas.Brush.Color = clBlack;
  canvas.FillRect(Rect(box.Right, box.Top, box.Right + 1, box.Bottom));
  int cy = (box.Top + box.Bottom) / 2;
  // Three rows high around the middle: for a box from 3 to 20, cy is 11 and the bar covers rows 10
  // to 12. The grey shadow is drawn first so that the white bar covers all but its edge.
  TRect bar3 = Rect(box.Left + 3, cy - 1, box.Right - 3, cy + 2);
  canvas.Brush.Color = clGray;
  canvas.FillRect(bar3.Offset(1, 1));
  canvas.Brush.Color = clWhite;
  canvas.FillRect(bar3);
  canvas.Pen.Color = clBlack;
  // A clear brush lets Rectangle draw the outline without painting over the white bar.
  canvas.Brush.Style = bsClear;
  canvas.Rectangle(bar3.Inflate(1, 1));
  // The title, centred in the rest of the bar.
  canvas.Font = Font();
  canvas.Font.Color = clCaptionText;
  canvas.Font.Style = fsBold;
  canvas.Brush.Style = bsClear;
  // dtNoPrefix keeps an & in the title as a plain character.
  TRect text = Rect(box.Right + 1, bar.Top, bar.Right, bar.Bottom);
  canvas.DrawText(Caption(), text, dtCenter | dtVCenter | dtSingleLine | dtNoPrefix);
}

void TForm::OpenSystemMenu(int originX, int originY) {
  // The menu is made on first use and kept. Whether Close is enabled is set at each opening, since
  // BorderIconClose may change in between; Items(0) relies on Close being the first entry.
  if (!systemMenu_) {
    systemMenu_ = new TPopupMenu(this);
    auto* close = new TMenuItem(this);
    close->Caption = "&Close";
    close->OnClick = [this](TObject*) { Close(); };
    systemMenu_->Items().Add(close);
  }
  systemMenu_->Items().Items(0)->Enabled = BorderIconClose;
  TRect box = SystemMenuBoxRect(*this);
  systemMenu_->Popup(originX + box.Left, originY + box.Bottom);
}

bool TForm::SetProperty(const std::string& name, const TValue& value) {
  // Width and height arrive as separate properties, so each passes on the other's design value, or
  // the current client size while none is set. After ClientWidth = 400, a ClientHeight = 300 calls
  // SetClientSize(400, 300).
  if (name == "ClientWidth") SetClientSize(value.AsInt(), designClientHeight_ ? designClientHeight_ : ClientHeight());
  else if (name == "ClientHeight") SetClientSize(designClientWidth_ ? designClientWidth_ : ClientWidth(), value.AsInt());
  else if (name == "FormStyle")
    FormStyle = static_cast<TFormStyle>(
        value.AsEnum({"fsNormal", "fsMDIChild", "fsMDIForm", "fsStayOnTop"}));
  else if (name == "BorderStyle")
    SetBorderStyle(static_cast<TFormBorderStyle>(value.AsEnum(
        {"bsNone", "bsSingle", "bsSizeable", "bsDialog", "bsToolWindow", "bsSizeToolWin"})));
  else if (name == "Position")
    Position = static_cast<TPosition>(
        value.AsEnum({"poDesigned", "poDefault", "poScreenCenter", "poMainFormCenter"}));
  else if (name == "WindowState")
    WindowState =
        static_cast<TWindowState>(value.AsEnum({"wsNormal", "wsMinimized", "wsMaximized"}));
  else if (name == "KeyPreview") KeyPreview = value.AsBool();
  else if (name == "BorderIconClose") BorderIconClose = value.AsBool();
  else if (name == "Visible") {
    // False needs no action, as the constructor leaves the form hidden.
    if (value.AsBool()) Show();
  } else if (name == "ActiveControl") {
    // Bound after loading: the control may come later in the description.
    std::string target = value.AsIdent();
    // Registers the name as a field binding, which LoadForm resolves along with the others.
    Field(pendingActive_, target);
  } else return TWinControl::SetProperty(name, value);
  return true;
}

bool TForm::SetEvent(const std::string& name, const THandler& h) {
  // As throws if the handler has another signature, whereas a false result from the base class
  // means an unknown event.
  if (name == "OnCreate") OnCreate = h.As<TNotifyEvent>();
  else if (name == "OnShow") OnShow = h.As<TNotifyEvent>();
  else if (name == "OnHide") OnHide = h.As<TNotifyEvent>();
  else if (name == "OnActivate") OnActivate = h.As<TNotifyEvent>();
  else if (name == "OnDeactivate") OnDeactivate = h.As<TNotifyEvent>();
  else if (name == "OnClose") OnClose = h.As<TCloseEvent>();
  else if (name == "OnCloseQuery") OnCloseQuery = h.As<TCloseQueryEvent>();
  else if (name == "OnDestroy") OnDestroy = h.As<TNotifyEvent>();
  else if (name == "OnPaint") OnPaint = h.As<TPaintEvent>();
  else return TWinControl::SetEvent(name, h);
  return true;
}

// ---- registry of form classes -------------------------------------------------

namespace {

std::map<std::string, TFormClassInfo>& FormClasses() {
  static std::map<std::string, TFormClassInfo> classes;
  return classes;
}

}  // namespace

// Registering a className again replaces the earlier entry.
void RegisterFormClass(TFormClassInfo info) {
  std::string name = info.className;
  FormClasses()[name] = std::move(info);
}

// The pointer stays good while other classes are registered, because map entries do not move.
const TFormClassInfo* FindFormClass(const std::string& className) {
  auto it = FormClasses().find(className);
  return it == FormClasses().end() ? nullptr : &it->second;
}

// The names come out sorted, in the map's key order, not in order of registration.
std::vector<std::string> FormClassNames() {
  std::vector<std::string> names;
  for (auto& [name, info] : FormClasses()) names.push_back(name);
  return names;
}
