#pragma once
// The control tree: components with an owner, controls with a parent,
// bounds, alignment, visibility, colour, font and mouse events.
//
// Owners free what they own; a windowed control also frees the children it
// still holds when it goes. Controls are created with `new` and an owner:
//   auto* label = new TLabel(form);
//   label->SetParent(panel);
#include <functional>
#include <string>
#include <vector>

#include "platform/draw/canvas.h"
#include "platform/draw/colors.h"
#include "platform/draw/font.h"

class TWinControl;
class TForm;
class TValue;
class THandler;
class TPopupMenu;

class TObject {
 public:
  virtual ~TObject() = default;
};

// Notifications a control receives (its own changes, its parent's, a group).
enum TMessageId {
  cmEnabledChanged = 1,
  cmColorChanged,
  cmFontChanged,
  cmTextChanged,
  cmVisibleChanged,
  cmParentFontChanged,
  cmParentColorChanged,
  cmParentShowHintChanged,
  cmSysColorChange,
  cmButtonPressed,  // WParam: group index, Sender: the button
  cmUser = 1000,
};

struct TMessage {
  int Msg = 0;
  long WParam = 0;
  TObject* Sender = nullptr;
  long Result = 0;
};

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
enum TAlignment { taLeftJustify, taRightJustify, taCenter };
enum TMouseButton { mbLeft, mbRight, mbMiddle };
enum : unsigned {
  ssShift = 1,
  ssAlt = 2,
  ssCtrl = 4,
  ssLeft = 8,
  ssRight = 16,
  ssMiddle = 32,
  ssDouble = 64,
};
using TShiftState = unsigned;

using TNotifyEvent = std::function<void(TObject* Sender)>;
using TMouseEvent =
    std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
using TKeyEvent = std::function<void(TObject* Sender, int& Key, TShiftState Shift)>;
using TKeyPressEvent = std::function<void(TObject* Sender, char& Key)>;
using TPaintEvent = std::function<void(TObject* Sender)>;

class TComponent : public TObject {
 public:
  explicit TComponent(TComponent* owner = nullptr);
  ~TComponent() override;
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  std::string Name;
  int Tag = 0;

  TComponent* Owner() const { return owner_; }
  const std::vector<TComponent*>& Components() const { return components_; }
  int ComponentCount() const { return static_cast<int>(components_.size()); }
  // An owned component by name (without regard to case), or null.
  TComponent* FindComponent(const std::string& name) const;
  template <class T>
  T* Find(const std::string& name) const {
    return dynamic_cast<T*>(FindComponent(name));
  }

  // Form descriptions set properties and events through these; false for a
  // name the class does not know. Wrong value kinds throw TFormError.
  virtual bool SetProperty(const std::string& name, const TValue& value);
  virtual bool SetEvent(const std::string& name, const THandler& handler);
  // The class name used in form descriptions.
  virtual const char* ClassName() const { return "TComponent"; }
  // Set while a form description builds the component; Loaded runs after
  // the whole form is built (sizes that depend on several properties).
  bool Loading = false;
  virtual void Loaded() {}
  // A form description's object nested in this one that is no control (menu
  // items in menus); false when this class holds no such child.
  virtual bool AddChild(TComponent*) { return false; }

 private:
  void Insert(TComponent* c);
  void Remove(TComponent* c);
  TComponent* owner_ = nullptr;
  std::vector<TComponent*> components_;
};

class TControl : public TComponent {
 public:
  explicit TControl(TComponent* owner = nullptr);
  ~TControl() override;
  const char* ClassName() const override { return "TControl"; }

  // Parent and place in it.
  TWinControl* Parent() const { return parent_; }
  virtual void SetParent(TWinControl* parent);
  TForm* ParentForm() const;  // the form this control lies on (itself for a form)
  virtual bool IsWindowed() const { return false; }  // true exactly for TWinControl and below
  virtual bool IsForm() const { return false; }      // true exactly for TForm and below

  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetLeft(int v) { SetBounds(v, top_, width_, height_); }
  void SetTop(int v) { SetBounds(left_, v, width_, height_); }
  void SetWidth(int v) { SetBounds(left_, top_, v, height_); }
  void SetHeight(int v) { SetBounds(left_, top_, width_, v); }
  virtual void SetBounds(int left, int top, int width, int height);
  TRect BoundsRect() const { return Bounds(left_, top_, width_, height_); }
  // The client area in its own coordinates (children and painting use it).
  virtual TRect ClientRect() const { return Rect(0, 0, width_, height_); }
  int ClientWidth() const { return ClientRect().Width(); }
  int ClientHeight() const { return ClientRect().Height(); }
  // Where the client area's (0, 0) lies within the bounds.
  virtual TPoint ClientOffset() const { return {0, 0}; }

  TAlign Align() const { return align_; }
  void SetAlign(TAlign a);

  // Visible is the control's own flag; Showing also needs every parent shown.
  bool Visible() const { return visible_; }
  virtual void SetVisible(bool v);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  virtual bool Showing() const;

  // Enabled is the control's own flag; input also needs every parent enabled.
  bool Enabled() const { return enabled_; }
  virtual void SetEnabled(bool v);
  bool IsEnabled() const;

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& text);
  const std::string& Text() const { return caption_; }
  void SetText(const std::string& text) { SetCaption(text); }

  TColor Color() const { return color_; }
  void SetColor(TColor c);
  bool ParentColor() const { return parentColor_; }
  void SetParentColor(bool v);

  const TFont& Font() const { return font_; }
  void SetFont(const TFont& f);
  void SetFontColor(TColor c);
  void SetFontStyle(TFontStyles s);
  void SetFontHeight(int h);
  void SetFontSize(int points);
  void SetFontName(const std::string& name);
  bool ParentFont() const { return parentFont_; }
  void SetParentFont(bool v);

  std::string Hint;
  // The menu a right click opens (a form names it: PopupMenu = PM_Name).
  TPopupMenu* PopupMenu = nullptr;
  std::string PopupMenuName;
  bool ShowHint() const;  // the effective value
  void SetShowHint(bool v);
  bool ParentShowHint() const { return parentShowHint_; }
  void SetParentShowHint(bool v);

  // Z-order among the parent's children (windowed controls always lie above
  // the windowless ones of the same parent).
  void BringToFront();
  void SendToBack();

  // Marks the control for repainting; the loop repaints before it waits.
  void Invalidate();
  void Repaint() { Invalidate(); }
  void Update() {}

  // Coordinates between the control's client area and the whole surface.
  TPoint ClientToScreen(TPoint p) const;
  TPoint ScreenToClient(TPoint p) const;

  // Mouse capture: while set, moves and the release reach this control.
  bool MouseCapture() const;
  void SetMouseCapture(bool v);

  // Sends a notification to the control (Notify handles it).
  long Perform(int msg, long wparam = 0, TObject* sender = nullptr);

  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TMouseEvent OnMouseDown;
  TMouseEvent OnMouseUp;
  TMouseMoveEvent OnMouseMove;

  // Style: a left press and release inside clicks; the second press of a
  // double click calls DblClick.
  bool ClickEvents = true;
  bool DoubleClicks = true;
  bool CaptureOnPress = true;

  // Overridables.
  virtual void Paint(TCanvas& canvas);  // in client coordinates
  virtual void PaintNonClient(TCanvas&) {}  // in bounds coordinates
  // True when painting covers every pixel of the control's bounds, whatever
  // lies below (its parent may leave that part unpainted).
  virtual bool PaintsWholeBounds() const { return false; }
  virtual void Click();
  virtual void DblClick();
  virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
  virtual void MouseMove(TShiftState shift, int x, int y);
  virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
  // The second press of a left double click.
  virtual void DoubleClickPress(TShiftState shift, int x, int y);
  // The pointer came over the control, or left it.
  virtual void MouseEnter() {}
  virtual void MouseLeave() {}
  // An accelerator character (upper case); true when consumed.
  virtual bool DialogChar(char) { return false; }
  virtual void Notify(TMessage& m);
  // Runs when the bounds change (after the layout).
  virtual void Resized() {}

  bool SetProperty(const std::string& name, const TValue& value) override;
  bool SetEvent(const std::string& name, const THandler& handler) override;

  // The dispatcher's press bookkeeping (a click needs press and release).
  bool Clicked = false;

 protected:
  friend class TWinControl;
  void SetBoundsRaw(int left, int top, int width, int height);  // no re-layout of the parent
  void FontChanged();  // own font changed: notify self and children
  TColor color_ = clBtnFace;
  TFont font_;

 private:
  TWinControl* parent_ = nullptr;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  TAlign align_ = alNone;
  bool visible_ = true;
  bool enabled_ = true;
  bool parentColor_ = true;
  bool parentFont_ = true;
  bool showHint_ = false;
  bool parentShowHint_ = true;
  std::string caption_;
};

// A control without children of its own (labels, images, speed buttons).
class TGraphicControl : public TControl {
 public:
  using TControl::TControl;
  const char* ClassName() const override { return "TGraphicControl"; }
};

// A control that holds children, can take the focus and keys.
class TWinControl : public TControl {
 public:
  explicit TWinControl(TComponent* owner = nullptr);
  ~TWinControl() override;
  const char* ClassName() const override { return "TWinControl"; }
  bool IsWindowed() const override { return true; }

  // Children in z-order, bottom first.
  const std::vector<TControl*>& Controls() const { return controls_; }
  int ControlCount() const { return static_cast<int>(controls_.size()); }
  TControl* Control(int i) const { return controls_[i]; }
  // Sends the notification to every child.
  void Broadcast(TMessage& m);

  // Lays out the aligned children again.
  void Realign();
  // The area the aligned children fill; what remains after them is returned.
  virtual TRect AlignControls(TRect r);

  // Keyboard focus and tab order.
  int TabOrder = 0;
  bool TabStop = false;
  bool Focused() const;
  bool CanFocus() const;
  void SetFocus();

  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;
  TNotifyEvent OnResize;
  TKeyEvent OnKeyDown;
  TKeyEvent OnKeyUp;
  TKeyPressEvent OnKeyPress;

  virtual void KeyDown(int& key, TShiftState shift);
  virtual void KeyUp(int& key, TShiftState shift);
  virtual void KeyPress(char& key);
  // Controls that take typed characters (edits) keep them from accelerators.
  virtual bool WantsChars() const { return false; }
  // A control that holds UTF-8 text takes a typed character outside ASCII
  // whole (one UTF-8 sequence) and returns true; others return false.
  virtual bool Utf8Typed(const std::string&) { return false; }
  void Resized() override;
  void Notify(TMessage& m) override;

  // The deepest shown, enabled child at a point of the client area (itself
  // when none): a disabled child and all it holds let the press through to
  // what lies below it.
  TControl* ControlAt(TPoint p);

  // Paints the control and then its children, each clipped to its parent.
  void PaintTree(TCanvas& canvas);

  bool SetProperty(const std::string& name, const TValue& value) override;
  bool SetEvent(const std::string& name, const THandler& handler) override;

 protected:
  friend class TControl;
  // Children in paint order (windowless first, then windowed).
  std::vector<TControl*> PaintOrder() const;
  std::vector<TControl*> controls_;
};

// True when the caption has the accelerator `ch` ("&F" → 'F'; "&&" is no accelerator).
bool IsAccel(char ch, const std::string& caption);
// Paints a control (and its children) at its place on a canvas whose origin
// is its parent's client origin; a hidden one only when evenHidden.
void PaintControl(TCanvas& canvas, TControl& control, bool evenHidden = false);
