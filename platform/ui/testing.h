#pragma once
// Helpers for tests and tools: a virtual clock, synthetic mouse and keys,
// rendering forms to bitmaps and reading pixels back.
#include <string>
#include <vector>

#include "platform/core/random.h"
#include "platform/draw/bitmap.h"
#include "platform/ui/application.h"
#include "platform/ui/forms.h"

namespace uitest {

// Starts the application once (headless under SDL_VIDEODRIVER=dummy).
void EnsureApplication();

// Replaces the program's clock for its lifetime.
class TClockScope {
 public:
  explicit TClockScope(uint64_t start = 1000);
  ~TClockScope();
  plat::TVirtualClock& Clock() { return clock_; }
  // Moves time on and runs what became due (timers, hints).
  void Advance(uint64_t ms);

 private:
  plat::TVirtualClock clock_;
};

// Collects the message boxes shown while it lives.
class TMessageCatcher {
 public:
  TMessageCatcher();
  ~TMessageCatcher();
  std::vector<std::string> Texts;
};

// The surface position of a point of a control's client area.
TPoint SurfacePoint(const TControl& c, int x, int y);
// Mouse actions at a point of a control's client area (default: its middle;
// points outside the control are fine).
constexpr int kMiddle = -1000000;
void Press(const TControl& c, int x = kMiddle, int y = kMiddle, TMouseButton b = mbLeft,
           TShiftState s = 0);
void MoveTo(const TControl& c, int x, int y, TShiftState s = ssLeft);
void Release(const TControl& c, int x = kMiddle, int y = kMiddle, TMouseButton b = mbLeft,
             TShiftState s = 0);
void Click(const TControl& c, int x = kMiddle, int y = kMiddle);
void DoubleClick(const TControl& c, int x = kMiddle, int y = kMiddle);
// Window events (window coordinates) through the scaling of the view.
void WindowMouseDown(int wx, int wy, int clicks = 1);
void WindowMouseMove(int wx, int wy, bool leftHeld);
void WindowMouseUp(int wx, int wy);
void Key(int vk, TShiftState s = 0);
void Type(const std::string& text);
// Typed as the window's text input delivers it (UTF-8).
void TypeUtf8(const std::string& utf8);

// The form alone at its own size; a control with what lies below it, cut
// from its form's picture.
TBitmap Render(TForm& form);
TBitmap Render(TControl& c);
// The whole surface as the window shows it (all forms).
TBitmap RenderSurface();

}  // namespace uitest
