/*
 * Drives the one global Application without a user. Points relative to a control become surface
 * coordinates for its mouse calls, window coordinates become SDL events for DispatchEvent, and
 * keys and text go to its key and text calls directly. The clock scope and the message catcher
 * each fill a global slot on construction and clear it on destruction without restoring an earlier
 * occupant, so scopes of one kind must not be nested. EnsureApplication comes before the rest.
 */
#include "platform/ui/testing.h"

#include <SDL.h>

#include "platform/ui/timer.h"

namespace uitest {

void EnsureApplication() {
  if (!Application.Initialized()) Application.Initialize();
}

TClockScope::TClockScope(uint64_t start) : clock_(start) { plat::SetClock(&clock_); }
TClockScope::~TClockScope() { plat::SetClock(nullptr); }

void TClockScope::Advance(uint64_t ms) {
  // Time jumps in one step before messages run: a 100 ms timer advanced by 350 ms ticks once, so
  // advance in steps to see each tick.
  clock_.Advance(ms);
  Application.ProcessMessages();
}

TMessageCatcher::TMessageCatcher() {
  Application.MessageBoxHook = [this](const std::string& text, const std::string&) {
    Texts.push_back(text);
  };
}

TMessageCatcher::~TMessageCatcher() { Application.MessageBoxHook = nullptr; }

TPoint SurfacePoint(const TControl& c, int x, int y) {
  // Each axis is tested by itself, so one may be centred and the other given; a client width of 25
  // gives x = 12.
  if (x == kMiddle) x = c.ClientWidth() / 2;
  if (y == kMiddle) y = c.ClientHeight() / 2;
  return c.ClientToScreen({x, y});
}

void Press(const TControl& c, int x, int y, TMouseButton b, TShiftState s) {
  TPoint p = SurfacePoint(c, x, y);
  Application.MouseDownAt(p.X, p.Y, b, s, 1);
}

void MoveTo(const TControl& c, int x, int y, TShiftState s) {
  TPoint p = c.ClientToScreen({x, y});
  Application.MouseMoveTo(p.X, p.Y, s);
}

void Release(const TControl& c, int x, int y, TMouseButton b, TShiftState s) {
  TPoint p = SurfacePoint(c, x, y);
  Application.MouseUpAt(p.X, p.Y, b, s);
}

void Click(const TControl& c, int x, int y) {
  // The point is worked out once, so the release lands where the press did even if the press moves
  // or frees the control.
  TPoint p = SurfacePoint(c, x, y);
  Application.MouseDownAt(p.X, p.Y, mbLeft, 0, 1);
  Application.MouseUpAt(p.X, p.Y, mbLeft, 0);
}

void DoubleClick(const TControl& c, int x, int y) {
  TPoint p = SurfacePoint(c, x, y);
  Application.MouseDownAt(p.X, p.Y, mbLeft, 0, 1);
  Application.MouseUpAt(p.X, p.Y, mbLeft, 0);
  Application.MouseDownAt(p.X, p.Y, mbLeft, 0, 2);
  Application.MouseUpAt(p.X, p.Y, mbLeft, 0);
}

namespace {

void SendButton(Uint32 type, int wx, int wy, int clicks) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = wx;
  e.button.y = wy;
  e.button.clicks = static_cast<Uint8>(clicks);
  Application.DispatchEvent(e);
}

}  // namespace

void WindowMouseDown(int wx, int wy, int clicks) { SendButton(SDL_MOUSEBUTTONDOWN, wx, wy, clicks); }
void WindowMouseUp(int wx, int wy) { SendButton(SDL_MOUSEBUTTONUP, wx, wy, 1); }

void WindowMouseMove(int wx, int wy, bool leftHeld) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = wx;
  e.motion.y = wy;
  e.motion.state = leftHeld ? SDL_BUTTON_LMASK : 0;
  Application.DispatchEvent(e);
}

void Key(int vk, TShiftState s) {
  Application.KeyDown(vk, s);
  Application.KeyUp(vk, s);
}

void Type(const std::string& text) {
  // Each byte is sent as a character of its own; text with multi-byte letters belongs in TypeUtf8.
  for (char ch : text) Application.CharTyped(ch);
}

void TypeUtf8(const std::string& utf8) { Application.TextTyped(utf8); }

TBitmap Render(TForm& form) { return Application.RenderForm(form); }

TBitmap Render(TControl& c) {
  TForm* form = c.ParentForm();
  while (form && form->Parent()) form = form->Parent()->ParentForm();
  TBitmap whole = Application.RenderForm(*form);
  TPoint formOrigin = Application.FormOrigin(*form);
  TPoint at = c.ClientToScreen({0, 0});
  TPoint off = c.ClientOffset();
  // From the client origin back to the control's outer corner, then relative to the form: (130,
  // 95) less offset (2, 2) less form origin (100, 50) gives (28, 43).
  at = {at.X - off.X - formOrigin.X, at.Y - off.Y - formOrigin.Y};
  // An empty control still yields a bitmap of at least 1 by 1.
  TBitmap part(std::max(1, c.Width()), std::max(1, c.Height()));
  part.Canvas().CopyRect(Rect(0, 0, c.Width(), c.Height()), whole,
                         Bounds(at.X, at.Y, c.Width(), c.Height()));
  return part;
}

TBitmap RenderSurface() {
  Application.PaintSurface();
  SDL_Surface* s = Application.Surface();
  TBitmap copy(s->w, s->h);
  SDL_BlitSurface(s, nullptr, copy.Surface(), nullptr);
  return copy;
}

}  // namespace uitest
