#pragma once
// The application: SDL start-up, the one window and the one loop.
//
// Each turn of the loop runs the work posted to it (media notices), the due
// timers, the input events, the idle handlers, the deferred frees and, when
// something changed, a repaint of the whole surface. An exception that leaves
// a handler shows a message box with its text and the loop goes on.
//
// All forms draw at design size on one 32-bit surface the size of the main
// form's client area (632 x 453 for the game). The window shows that surface
// scaled with its aspect kept (letterboxed); mouse positions are mapped back.
#include <cstdint>
#include <string_view>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "platform/draw/bitmap.h"
#include "platform/draw/canvas.h"
#include "platform/ui/control.h"

union SDL_Event;
struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
class TForm;

class TApplication {
 public:
  TApplication();
  ~TApplication();

  // Starts SDL (video, timers; audio when it can) and the fonts. Throws
  // plat::Error when video cannot start. With SDL_VIDEODRIVER=dummy no window
  // opens (headless) and all else works the same.
  void Initialize();
  bool Initialized() const { return initialized_; }
  bool Headless() const { return headless_; }
  bool AudioAvailable() const { return audio_; }

  std::string Title;
  void SetTitle(const std::string& title);
  std::string ExeName() const;        // the program's full path
  std::string ProgramFolder() const;  // with trailing slash

  // The main form: the first form shown unless set; its close ends the loop.
  TForm* MainForm() const { return mainForm_; }
  void SetMainForm(TForm* form);

  // Runs the loop until the main form closes or Terminate is called.
  void Run();
  void Terminate() { terminated_ = true; }
  bool Terminated() const { return terminated_; }
  void ResetTerminated() { terminated_ = false; }
  // One turn of the loop without waiting (safe inside handlers).
  void ProcessMessages();
  // One turn of the loop, waiting up to maxWaitMs for something to do.
  void HandleMessage(int maxWaitMs = 50);

  // Runs fn; an exception leaving it is shown as a message box.
  void Guard(const std::function<void()>& fn);
  void ShowException(const std::exception& e);
  // A message box (the program's own modal form over the surface, or
  // stderr when headless). Tests replace it through MessageBoxHook.
  void MessageBox(const std::string& text, const std::string& caption = "");
  std::function<void(const std::string& text, const std::string& caption)> MessageBoxHook;
  // Message boxes as forms even when headless (tests of the box itself).
  bool BoxesAsForms = false;
  // A fatal start error: a system box when there is a display, and stderr.
  void FatalError(const std::string& text);

  // Idle handlers run once per turn of the loop (the sprite frame loop).
  int AddIdleHandler(std::function<void()> fn);
  void RemoveIdleHandler(int id);

  // Repainting.
  // All of the surface is painted again, or only the united rectangles (in
  // surface coordinates) invalidated since the last paint.
  void Invalidate() { dirty_ = true, dirtyAll_ = true; }
  void InvalidateRect(const TRect& r);
  // The part of the surface a control covers.
  void InvalidateControl(const TControl& control);
  bool NeedsPaint() const { return dirty_; }
  // Paints every shown form on the surface now.
  void PaintSurface();
  // Paints only what was invalidated since the last paint (as the loop does).
  void PaintInvalidated() { PaintDirty(); }
  SDL_Surface* Surface();
  TCanvas& SurfaceCanvas();
  TSize DesignSize() const;
  // Draws one form alone at its own size (frame included unless it is the
  // main form or a borderless one) into a new bitmap.
  TBitmap RenderForm(TForm& form);

  // The window's content rectangle for a window size (letterbox), and the
  // mapping of a window position to the surface.
  TRect ViewRect(int windowWidth, int windowHeight) const;
  TPoint WindowToSurface(int x, int y) const;
  TPoint SurfaceToWindow(int x, int y) const;
  // The window size used for mapping (the real window's, or the one set for tests).
  void SetWindowSize(int width, int height);
  TSize WindowSize() const;
  int InitialScale(int desktopWidth, int desktopHeight) const;

  // Input, in surface coordinates (the window events come through here too).
  void MouseDownAt(int x, int y, TMouseButton button, TShiftState shift, int clicks = 1);
  void MouseMoveTo(int x, int y, TShiftState shift);
  void MouseUpAt(int x, int y, TMouseButton button, TShiftState shift);
  void KeyDown(int key, TShiftState shift);
  void KeyUp(int key, TShiftState shift);
  void CharTyped(char ch);
  // Typed UTF-8 text (the window's text input): a focused control that holds
  // UTF-8 takes each character outside ASCII as it is; otherwise each
  // character that has a Windows-1252 form is typed, any other one refused.
  void TextTyped(std::string_view utf8);
  // An SDL event (window coordinates, SDL key codes).
  void DispatchEvent(const SDL_Event& event);

  // Forms on the surface, bottom first.
  const std::vector<TForm*>& Forms() const { return forms_; }
  void BringFormToFront(TForm* form);
  TForm* ActiveForm() const { return activeForm_; }
  void SetActiveForm(TForm* form);
  TForm* ModalForm() const;
  TPoint FormOrigin(const TForm& form) const;  // surface position of the form's top left

  TControl* Capture() const { return capture_; }
  void SetCapture(TControl* c) { capture_ = c; }
  // The hint shown now ("" when none) and where.
  const std::string& ShownHint() const { return hintText_; }
  int HintPauseMs = 500;
  int HintHideMs = 5000;

  // Deferred frees: the forms released while handlers run go at the end of the turn.
  void ReleaseLater(TForm* form);
  void FreeReleased();
  int HandlerDepth() const { return depth_; }

  // Bookkeeping of the control tree.
  void FormCreated(TForm* form);
  void FormGone(TForm* form);
  void FormShown(TForm* form);
  void FormHidden(TForm* form);
  void ControlGone(TControl* c);
  void ControlHidden(TControl* c);
  void ControlDisabled(TControl* c);

 private:
  bool Utf8CharTyped(const std::string& ch);  // to a focused UTF-8 control
  void PaintSurfaceOnce();
  void Present();
  void UpdateHint();
  void HideHint();
  TForm* FormAt(TPoint p) const;
  TControl* TargetAt(TPoint p, TPoint& local);
  void PaintFormAt(TCanvas& canvas, TForm& form, TPoint origin);
  bool InputAllowed(TControl* c) const;
  void EnsureSurface();
  void OpenWindow();

  bool initialized_ = false;
  bool headless_ = true;
  bool firstFrameTold_ = false;
  bool dirtyAll_ = true;
  TRect dirtyRect_{};
  uint64_t firstFrameAt_ = 0;  // on the clock, plus one
  long presented_ = 0;  // frames shown in the window
  void TellFirstFrame();
  void PresentToWindowSurface();
  void PaintDirty();
  bool audio_ = false;
  bool terminated_ = false;
  bool dirty_ = true;
  int depth_ = 0;
  bool inIdle_ = false;
  bool inPaint_ = false;
  TForm* mainForm_ = nullptr;
  TForm* activeForm_ = nullptr;
  std::vector<TForm*> forms_;
  std::vector<TForm*> released_;
  TControl* capture_ = nullptr;
  TControl* hover_ = nullptr;
  TControl* watch_ = nullptr;
  TForm* dragForm_ = nullptr;
  TPoint dragFrom_;
  uint64_t hoverSince_ = 0;
  TPoint mouse_;
  std::string hintText_;
  TPoint hintAt_;
  uint64_t hintShownAt_ = 0;
  struct Idle {
    int id;
    std::function<void()> fn;
  };
  std::vector<Idle> idle_;
  int nextIdle_ = 1;
  TSize windowSize_;
  SDL_Surface* surface_ = nullptr;
  TCanvas* canvas_ = nullptr;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
};

extern TApplication Application;

// Key codes of the keys the game looks at (the classic virtual key numbers).
enum : int {
  VK_BACK = 8,
  VK_TAB = 9,
  VK_RETURN = 13,
  VK_SHIFT = 16,
  VK_CONTROL = 17,
  VK_MENU = 18,
  VK_ESCAPE = 27,
  VK_SPACE = 32,
  VK_PRIOR = 33,
  VK_NEXT = 34,
  VK_END = 35,
  VK_HOME = 36,
  VK_LEFT = 37,
  VK_UP = 38,
  VK_RIGHT = 39,
  VK_DOWN = 40,
  VK_INSERT = 45,
  VK_DELETE = 46,
  VK_F1 = 112,
};
