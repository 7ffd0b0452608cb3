#pragma once
// Forms: the main frame, its one MDI child screen, floating and modal forms,
// all drawn on one surface in the program's one window.
//
// A screen is a form class whose layout comes from its description file
// (forms/<class>.form). Its constructor names its handlers and fields, then
// loads the description, which builds the controls and runs OnCreate:
//
//   class TForm_Info : public TForm {
//    public:
//     TLabel3D* L_Title = nullptr;
//     explicit TForm_Info(TComponent* owner) : TForm(owner) {
//       Handler("FormCreate", &TForm_Info::FormCreate);
//       Field(L_Title, "L_Title");
//       LoadForm("TForm_Info");
//     }
//     void FormCreate(TObject*) { L_Title->SetCaption(LoadText(255)); }
//   };
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/control.h"
#include "platform/ui/formfile.h"

enum TCloseAction { caNone, caHide, caFree, caMinimize };
enum TFormStyle { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum TPosition { poDesigned, poDefault, poScreenCenter, poMainFormCenter };
enum TWindowState { wsNormal, wsMinimized, wsMaximized };

// Modal results.
enum : int {
  mrNone = 0,
  mrOk = 1,
  mrCancel = 2,
  mrAbort = 3,
  mrRetry = 4,
  mrIgnore = 5,
  mrYes = 6,
  mrNo = 7,
};

using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;

class TForm : public TWinControl {
 public:
  explicit TForm(TComponent* owner = nullptr);
  ~TForm() override;
  const char* ClassName() const override { return "TForm"; }

  // Builds the controls from the named description, binds the handlers and
  // fields named before, then runs OnCreate. TFormError on a bad description.
  void LoadForm(const std::string& name);
  // A handler the description may name.
  template <class F, class R, class... Args>
  void Handler(const std::string& name, R (F::*method)(Args...)) {
    handlers_.Add(name, static_cast<F*>(this), method);
  }
  // A member that receives the component of that name after loading.
  template <class T>
  void Field(T*& member, const std::string& name) {
    fields_.push_back({name, [&member](TComponent* c) {
                         member = dynamic_cast<T*>(c);
                         return member != nullptr;
                       }});
  }
  const THandlerTable& Handlers() const { return handlers_; }

  TFormStyle FormStyle = fsNormal;
  // The frame around the client area; the client size stays as designed.
  TFormBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TFormBorderStyle b);
  TPosition Position = poDesigned;
  TWindowState WindowState = wsNormal;
  bool KeyPreview = false;
  // A floating form may be closed from its system menu (the box at the left
  // of its caption bar: a click opens the menu, a double click closes).
  bool BorderIconClose = true;
  // Opens the system menu below its box (surface coordinates of the form's top left).
  void OpenSystemMenu(int originX, int originY);
  class TPopupMenu* SystemMenu() const { return systemMenu_; }  // null until first opened

  // The size of the client area as designed (the frame border comes around it).
  void SetClientSize(int width, int height);
  TRect ClientRect() const override;
  TPoint ClientOffset() const override;
  // Frame thickness around the client area: left/right, top (with caption), bottom.
  TRect FrameInsets() const;

  void Show();
  void Hide() { SetVisible(false); }
  void SetVisible(bool v) override;
  bool Showing() const override;
  // Runs a nested loop until ModalResult is set; returns it.
  int ShowModal();
  int ModalResult = mrNone;
  bool Modal() const { return modal_; }
  // Asks OnCloseQuery, runs OnClose and does its action (the main form's
  // close ends the program; caFree frees after the running handler).
  void Close();
  // Frees the form once the running handlers are done.
  void Release();
  // Runs OnDestroy and frees the form now (use this, not delete, so that
  // OnDestroy still sees the whole form).
  void Free();
  bool Releasing() const { return releasing_; }

  TWinControl* ActiveControl() const { return activeControl_; }
  void SetActiveControl(TWinControl* c);
  // Moves the focus to the next (or previous) tab stop.
  void SelectNext(bool forward);

  TNotifyEvent OnCreate;
  TNotifyEvent OnShow;
  TNotifyEvent OnHide;
  TNotifyEvent OnActivate;
  TNotifyEvent OnDeactivate;
  TCloseEvent OnClose;
  TCloseQueryEvent OnCloseQuery;
  TNotifyEvent OnDestroy;
  TPaintEvent OnPaint;
  // The canvas while OnPaint runs.
  TCanvas* PaintCanvas = nullptr;

  void Paint(TCanvas& canvas) override;
  void PaintNonClient(TCanvas& canvas) override;
  bool PaintsWholeBounds() const override { return true; }
  bool IsForm() const override { return true; }
  TRect AlignControls(TRect r) override;
  // The area of an MDI frame left for its child screen (in client coordinates).
  TRect MDIClientRect() const { return mdiRect_; }
  std::vector<TForm*> MDIChildren() const;
  TForm* ActiveMDIChild() const;

  bool SetProperty(const std::string& name, const TValue& value) override;
  bool SetEvent(const std::string& name, const THandler& handler) override;

  // True while this form's frame is the program's window (no frame drawn).
  bool IsDesktop() const;

 private:
  friend class TApplication;
  struct FieldBinding {
    std::string name;
    std::function<bool(TComponent*)> bind;
  };
  THandlerTable handlers_;
  std::vector<FieldBinding> fields_;
  class TPopupMenu* systemMenu_ = nullptr;
  TWinControl* activeControl_ = nullptr;
  bool modal_ = false;
  bool releasing_ = false;
  bool shownOnce_ = false;
  bool destroyed_ = false;
  TForm* activeChild_ = nullptr;
  TWinControl* pendingActive_ = nullptr;
  void AttachToFrame();
  bool CloseQueryAndAction(TCloseAction& action);
  TRect mdiRect_;
  TFormBorderStyle borderStyle_ = bsSizeable;
  int designClientWidth_ = 0, designClientHeight_ = 0;
};

// The form sizer: the whole window is scaled as one (see the application),
// so the component only has to exist on forms.
class TFormSizer : public TComponent {
 public:
  using TComponent::TComponent;
  const char* ClassName() const override { return "TFormSizer"; }
};

// Form classes by name, for tools that show any form (formshot).
struct TFormClassInfo {
  std::string className;
  std::function<TForm*(TComponent* owner)> create;
  bool needsGame = false;  // creation reads the game state
};
void RegisterFormClass(TFormClassInfo info);
const TFormClassInfo* FindFormClass(const std::string& className);
std::vector<std::string> FormClassNames();
