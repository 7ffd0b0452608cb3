/*
 * Runs the program over SDL: posted calls, timers, input events, idle handlers and painting take
 * their turn in HandleMessage, which Run repeats until termination or until there is no main form.
 * Forms are painted into one surface of design size, which is then scaled into a single window;
 * mouse positions travel the other way through WindowToSurface. The order of forms_ is the
 * stacking order, rearmost first, and painting, hit testing and the search for the modal form rely
 * on it. Fields such as capture_, hover_ and watch_ point at controls without owning them, so
 * ControlGone and FormGone must hear of a control before it vanishes.
 */
#include "platform/ui/application.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include "platform/core/error.h"
#include "platform/core/paths.h"
#include "platform/core/posted.h"
#include "platform/core/random.h"
#include "platform/core/text.h"
#include "platform/ui/buttons.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/forms.h"
#include "platform/ui/menus.h"
#include "platform/ui/paint.h"
#include "platform/ui/stdctrls.h"
#include "platform/ui/timer.h"

TApplication Application;

namespace {

// The design size used as long as no main form supplies its client size.
constexpr int kDefaultWidth = 632;
constexpr int kDefaultHeight = 453;

// Asks the environment and not SDL, so it also answers before SDL_Init has run.
bool DummyVideo() {
  const char* v = std::getenv("SDL_VIDEODRIVER");
  return v && std::strcmp(v, "dummy") == 0;
}

// Whether the video driver was chosen on purpose.
bool VideoDriverChosen() {
  // An empty value counts as no choice.
  const char* v = std::getenv("SDL_VIDEODRIVER");
  return v && *v;
}

// Whether windows of that driver can be seen.
bool ShowsWindows(const char* driver) {
  // SDL gives a null name when no video driver is running.
  if (!driver) return false;
  for (const char* hidden : {"offscreen", "dummy", "evdev"})
    if (std::strcmp(driver, hidden) == 0) return false;
  return true;
}

unsigned ButtonFlag(TMouseButton b) {
  return b == mbLeft ? ssLeft : b == mbRight ? ssRight : ssMiddle;
}

// The KMOD masks cover the left and the right key alike, so either one sets the flag.
TShiftState ModShift(unsigned mod) {
  TShiftState s = 0;
  if (mod & KMOD_SHIFT) s |= ssShift;
  if (mod & KMOD_CTRL) s |= ssCtrl;
  if (mod & KMOD_ALT) s |= ssAlt;
  return s;
}

// Letters, digits and F1 to F12 are consecutive in SDL's key codes, so an offset is enough:
// SDLK_F5 gives VK_F1 + 4. Letters come out as capitals whatever the shift state. The result 0
// means that the key has no code here, and DispatchEvent then forwards nothing.
int VirtualKey(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return 'A' + (k - SDLK_a);
  if (k >= SDLK_0 && k <= SDLK_9) return '0' + (k - SDLK_0);
  if (k >= SDLK_F1 && k <= SDLK_F12) return VK_F1 + (k - SDLK_F1);
  switch (k) {
    case SDLK_BACKSPACE: return VK_BACK;
    case SDLK_TAB: return VK_TAB;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return VK_RETURN;
    case SDLK_ESCAPE: return VK_ESCAPE;
    case SDLK_SPACE: return VK_SPACE;
    case SDLK_PAGEUP: return VK_PRIOR;
    case SDLK_PAGEDOWN: return VK_NEXT;
    case SDLK_END: return VK_END;
    case SDLK_HOME: return VK_HOME;
    case SDLK_LEFT: return VK_LEFT;
    case SDLK_UP: return VK_UP;
    case SDLK_RIGHT: return VK_RIGHT;
    case SDLK_DOWN: return VK_DOWN;
    case SDLK_INSERT: return VK_INSERT;
    case SDLK_DELETE: return VK_DELETE;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return VK_SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return VK_CONTROL;
    case SDLK_LALT:
    case SDLK_RALT: return VK_MENU;
    default: return 0;
  }
}

// A control counts as inside itself; a null c is inside nothing.
bool IsInside(const TControl* c, const TControl* ancestor) {
  for (; c; c = c->Parent())
    if (c == ancestor) return true;
  return false;
}

// Offers an accelerator to every shown, enabled control of the tree.
bool OfferDialogChar(TControl& c, char ch) {
  // A hidden or disabled parent shuts out its whole subtree.
  if (!c.Visible() || !c.Enabled()) return false;
  if (auto* w = dynamic_cast<TWinControl*>(&c)) {
    // The walk goes over a copy, so a control that changes its parent's child list while answering
    // does not upset the loop.
    std::vector<TControl*> kids = w->Controls();
    for (TControl* k : kids)
      if (OfferDialogChar(*k, ch)) return true;
  }
  // Children are asked first; the container itself comes last.
  return c.DialogChar(ch);
}

}  // namespace

TApplication::TApplication() = default;

TApplication::~TApplication() {
  // Forms still alive at exit are the program's to free; only the window goes here.
  delete canvas_;
  canvas_ = nullptr;
}

void TApplication::Initialize() {
  if (initialized_) return;
  headless_ = DummyVideo();
  SDL_SetHint(SDL_HINT_APP_NAME, Title.empty() ? "Zalvano" : Title.c_str());
  // "0" asks for nearest-pixel sampling. SDL reads this when a texture is created, so it must be
  // set before Present makes one.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  // Keeps SDL from building the window surface on top of an accelerated renderer.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0)
    throw plat::Error(std::string("The display cannot be opened: ") + SDL_GetError());
  // A driver named in SDL_VIDEODRIVER is accepted even if it shows nothing; only SDL's own
  // fallback is refused.
  if (!VideoDriverChosen() && !ShowsWindows(SDL_GetCurrentVideoDriver())) {
    // Without a display SDL falls back to a driver that shows nothing: the
    // program would run unseen.
    SDL_Quit();
    throw plat::Error(
        "No display to show the window on (neither DISPLAY nor WAYLAND_DISPLAY is set). Start the "
        "program on a desktop, or set SDL_VIDEODRIVER to choose a video driver.");
  }
  // No sound device is no error: the players then fail quietly.
  audio_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  // Set last, so a throw above leaves it false and a later call starts afresh.
  initialized_ = true;
}

void TApplication::SetTitle(const std::string& title) {
  Title = title;
  if (initialized_) SDL_SetHint(SDL_HINT_APP_NAME, title.c_str());
}

std::string TApplication::ExeName() const { return plat::ProgramPath(); }
std::string TApplication::ProgramFolder() const { return plat::FolderOf(plat::ProgramPath()); }

// The main form takes its design client size, if it has one. That size is what DesignSize reports,
// and so the size of the surface and the base for scaling the window.
void TApplication::SetMainForm(TForm* form) {
  mainForm_ = form;
  if (form && form->designClientWidth_ > 0)
    form->SetClientSize(form->designClientWidth_, form->designClientHeight_);
  Invalidate();
}

// ---- the loop -----------------------------------------------------------------

void TApplication::Run() {
  if (!initialized_) Initialize();
  // With no main form chosen, the first form in forms_ that has no parent takes the role.
  if (!mainForm_)
    for (TForm* f : forms_)
      if (!f->Parent()) {
        SetMainForm(f);
        break;
      }
  // Showing comes before OpenWindow, so the window is created with the size and caption the form
  // has once its handlers have run.
  if (mainForm_ && !mainForm_->Visible()) Guard([this] { mainForm_->Show(); });
  OpenWindow();
  // The loop also ends when the main form is freed, because FormGone and FreeReleased set
  // mainForm_ to null.
  while (!terminated_ && mainForm_) {
    HandleMessage();
    if (!firstFrameTold_) TellFirstFrame();
  }
  // The main form is freed with the loop's end (its OnDestroy frees what the start built).
  FreeReleased();
  if (mainForm_) {
    TForm* f = mainForm_;
    // Cleared before the freeing, so code that runs during it does not meet a half-destroyed main
    // form here.
    mainForm_ = nullptr;
    f->Free();
  }
}

// One turn without waiting, for handlers that work for long. Called from a handler it runs nested,
// and released forms stay alive until the outer call is over.
void TApplication::ProcessMessages() { HandleMessage(0); }

void TApplication::HandleMessage(int maxWaitMs) {
  Guard([] { plat::RunPosted(); });
  RunDueTimers();
  if (initialized_) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) Guard([&] { DispatchEvent(e); });
  }
  // Idle handlers and painting do not run again from inside themselves.
  if (!inIdle_) {
    inIdle_ = true;
    // A copy, because handlers may add or remove handlers. The id check below skips one that an
    // earlier handler of this round removed, and a handler that removes itself keeps running from
    // the copy.
    std::vector<Idle> idle = idle_;
    for (Idle& i : idle)
      if (std::any_of(idle_.begin(), idle_.end(), [&](const Idle& x) { return x.id == i.id; }))
        Guard(i.fn);
    inIdle_ = false;
  }
  // Comes before painting, since showing or hiding a hint invalidates the surface and is then
  // drawn in this same turn.
  UpdateHint();
  // depth_ is 0 only when no guarded call is running. A form released by its own handler therefore
  // lives until that handler has returned.
  if (depth_ == 0) FreeReleased();
  // Without a window nothing is painted here; dirty_ then stays set until someone calls
  // PaintSurface.
  if (dirty_ && window_ && !inPaint_) {
    inPaint_ = true;
    PaintDirty();
    Present();
    inPaint_ = false;
  }
  if (maxWaitMs <= 0 || !initialized_ || terminated_) return;
  // The wait is the shortest of several limits. With 50 ms allowed, a timer due in 30 and the
  // pointer over a control, it becomes 30 and then 20; an idle handler cuts it to 1. A negative
  // time to the next timer leaves it alone, and a timer already due gives 0, so there is no wait.
  int64_t wait = maxWaitMs;
  int64_t next = MillisecondsToNextTimer();
  if (next >= 0 && next < wait) wait = next;
  if (!idle_.empty()) wait = std::min<int64_t>(wait, 1);
  if (!hintText_.empty() || hover_) wait = std::min<int64_t>(wait, 20);
  // With a null event pointer SDL leaves the event in the queue, where the next turn's
  // SDL_PollEvent finds it.
  if (wait > 0) SDL_WaitEventTimeout(nullptr, static_cast<int>(wait));
}

// Runs a handler so that its exception ends in a message and not in the loop. depth_ counts the
// nested calls and must go down on each way out, or released forms would never be freed.
void TApplication::Guard(const std::function<void()>& fn) {
  ++depth_;
  try {
    fn();
  } catch (const std::exception& e) {
    // Lowered before the message appears: whatever runs while the box is open sees only the outer
    // calls counted.
    --depth_;
    ShowException(e);
    return;
  } catch (...) {
    --depth_;
    MessageBox("Unknown error");
    return;
  }
  --depth_;
}

void TApplication::ShowException(const std::exception& e) { MessageBox(e.what(), Title); }

void TApplication::MessageBox(const std::string& text, const std::string& caption) {
  // The hook goes before the other outlets and replaces them.
  if (MessageBoxHook) {
    MessageBoxHook(text, caption);
    return;
  }
  // A box needs SDL, a visible window and a main form; otherwise the text goes to the error
  // stream. BoxesAsForms overrides this test.
  if (!BoxesAsForms && (headless_ || !initialized_ || !mainForm_)) {
    std::fprintf(stderr, "%s: %s\n", caption.empty() ? "Message" : caption.c_str(), text.c_str());
    return;
  }
  // The same box as ShowMessageBox: one look for every message.
  auto* box = new TMessageForm(text, caption.empty() ? Title : caption);
  box->ShowModal();
  box->Free();
}

// Tries one outlet after another, beginning with the error stream, which needs neither SDL nor a
// window. It may be called before Initialize or after it has failed.
void TApplication::FatalError(const std::string& text) {
  std::fprintf(stderr, "%s: %s\n", Title.empty() ? "Error" : Title.c_str(), text.c_str());
  if (MessageBoxHook) {
    MessageBoxHook(text, Title);
    return;
  }
  // The environment is asked because headless_ is not set until Initialize has run.
  if (DummyVideo()) return;
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, Title.empty() ? "Error" : Title.c_str(), text.c_str(),
                               window_) == 0)
    return;
  // No system message box (none of its helpers at hand): the program's own,
  // so that a start from the desktop does not end without a word.
  if (!initialized_) return;
  try {
    OpenWindow();
  } catch (const std::exception&) {
    return;  // said on the error stream above
  }
  if (!window_) return;
  // Without this, MessageBox would fall back to the error stream when there is no main form, as
  // after a failed start. It stays set afterwards.
  BoxesAsForms = true;
  MessageBox(text, Title);
}

// Ids count upwards and are not handed out again after a removal, so the id check in HandleMessage
// does not mistake a new handler for a removed one.
int TApplication::AddIdleHandler(std::function<void()> fn) {
  idle_.push_back({nextIdle_, std::move(fn)});
  return nextIdle_++;
}

void TApplication::RemoveIdleHandler(int id) {
  idle_.erase(std::remove_if(idle_.begin(), idle_.end(), [id](const Idle& i) { return i.id == id; }),
              idle_.end());
}

// A form released twice is entered once; a second entry would free it twice.
void TApplication::ReleaseLater(TForm* form) {
  if (std::find(released_.begin(), released_.end(), form) == released_.end())
    released_.push_back(form);
}

// Frees the latest release first. The list is tested anew each time round, so forms released while
// another is being freed go as well.
void TApplication::FreeReleased() {
  while (!released_.empty()) {
    TForm* f = released_.back();
    // Taken off the list before Free, so a nested call does not meet the same form again.
    released_.pop_back();
    if (f == mainForm_) mainForm_ = nullptr;
    f->Free();
  }
}

// For the start-up benchmark: with ZAL_FIRST_FRAME_FD set, the first frame
// shown (headless: painted) writes "first_frame" to that file descriptor; a
// second later (ZAL_SETTLE_MS) the resident memory follows as "rss_kb N",
// and the program ends there.
void TApplication::TellFirstFrame() {
  const char* fd = std::getenv("ZAL_FIRST_FRAME_FD");
  if (!fd) {
    firstFrameTold_ = true;
    return;
  }
  auto tell = [fd](const char* text, size_t n) {
    if (::write(std::atoi(fd), text, n) < 0) std::perror("first frame");
  };
  // 0 means that no frame has been reported yet; the 1 added to the clock below keeps a reading of
  // 0 from looking like that.
  if (firstFrameAt_ == 0) {
    // With a window the report waits for a frame that was really presented. Headless runs present
    // nothing, so the next line paints one for the purpose.
    if (!headless_ && presented_ == 0) return;
    if (headless_) PaintSurface();
    tell("first_frame\n", 12);
    firstFrameAt_ = plat::Clock().Milliseconds() + 1;
    return;
  }
  const char* settle = std::getenv("ZAL_SETTLE_MS");
  uint64_t wait = settle ? static_cast<uint64_t>(std::atol(settle)) : 1000;
  // A frame reported at clock 500 is stored as 501; with a wait of 1000 the test lets the code
  // pass from clock 1500 on.
  if (plat::Clock().Milliseconds() + 1 < firstFrameAt_ + wait) return;
  firstFrameTold_ = true;
  long rss = 0;
  if (std::FILE* f = std::fopen("/proc/self/status", "r")) {
    char line[256];
    while (std::fgets(line, sizeof line, f))
      if (std::sscanf(line, "VmRSS: %ld", &rss) == 1) break;
    std::fclose(f);
  }
  char text[64];
  int n = std::snprintf(text, sizeof text, "rss_kb %ld\n", rss);
  tell(text, static_cast<size_t>(n));
  // Ends at once, without destructors or exit handlers. The reports went out through write, so no
  // stream buffer is lost with them.
  std::_Exit(0);
}

// ---- forms ----------------------------------------------------------------------

void TApplication::FormCreated(TForm* form) { forms_.push_back(form); }

// Removes the references to a form that is going away. It also leaves released_, or FreeReleased
// would free it a second time, and if it was the main form, Run's loop ends.
void TApplication::FormGone(TForm* form) {
  forms_.erase(std::remove(forms_.begin(), forms_.end(), form), forms_.end());
  released_.erase(std::remove(released_.begin(), released_.end(), form), released_.end());
  if (mainForm_ == form) mainForm_ = nullptr;
  if (activeForm_ == form) activeForm_ = nullptr;
  ControlGone(form);
  Invalidate();
}

void TApplication::FormShown(TForm* form) {
  if (!form->Parent()) {
    // The first parentless form shown becomes the main form if there is none yet; an MDI child
    // never does so here.
    if (!mainForm_ && form->FormStyle != fsMDIChild) SetMainForm(form);
    BringFormToFront(form);
  }
  Invalidate();
}

void TApplication::FormHidden(TForm* form) {
  if (capture_ && IsInside(capture_, form)) capture_ = nullptr;
  if (hover_ && IsInside(hover_, form)) HideHint(), hover_ = nullptr;
  if (activeForm_ == form) {
    // Cleared first, so SetActiveForm below finds no previous form and does not call OnDeactivate
    // for the one just hidden.
    activeForm_ = nullptr;
    // Walks from the front, so activation passes to the uppermost form still showing.
    for (auto it = forms_.rbegin(); it != forms_.rend(); ++it)
      if (*it != form && !(*it)->Parent() && (*it)->Showing()) {
        SetActiveForm(*it);
        break;
      }
  }
  Invalidate();
}

// The front is the end of forms_. This orders forms within their layer only: a stay-on-top or
// modal form still covers an ordinary one raised here, and the main form is painted beneath the
// others.
void TApplication::BringFormToFront(TForm* form) {
  auto it = std::find(forms_.begin(), forms_.end(), form);
  if (it == forms_.end()) return;
  forms_.erase(it);
  forms_.push_back(form);
  Invalidate();
}

void TApplication::SetActiveForm(TForm* form) {
  if (form == activeForm_) return;
  TForm* old = activeForm_;
  // Changed before the handlers run, so they already see the new active form.
  activeForm_ = form;
  if (old && old->OnDeactivate) old->OnDeactivate(old);
  if (form && form->OnActivate) form->OnActivate(form);
  Invalidate();
}

// Searches from the front, so of several nested dialogs the uppermost gets the input.
TForm* TApplication::ModalForm() const {
  for (auto it = forms_.rbegin(); it != forms_.rend(); ++it)
    if ((*it)->Modal() && (*it)->Showing()) return *it;
  return nullptr;
}

TPoint TApplication::FormOrigin(const TForm& form) const {
  // The desktop form fills the surface from its corner, whatever its Left and Top say.
  if (form.IsDesktop()) return {0, 0};
  return {form.Left(), form.Top()};
}

// Compares addresses and reads nothing of c, so a control can report from its destructor. Clearing
// watch_ is how MouseMoveTo and MouseUpAt learn that a handler freed the control they are working
// with.
void TApplication::ControlGone(TControl* c) {
  if (capture_ == c) capture_ = nullptr;
  if (dragForm_ == c) dragForm_ = nullptr;
  if (watch_ == c) watch_ = nullptr;
  if (hover_ == c) {
    hover_ = nullptr;
    HideHint();
  }
  for (TForm* f : forms_)
    if (f->activeControl_ == c) f->activeControl_ = nullptr;
}

// Hiding a control hides what it contains, so descendants lose capture and hover too, unlike in
// ControlGone, which looks at the one control.
void TApplication::ControlHidden(TControl* c) {
  if (capture_ && IsInside(capture_, c)) capture_ = nullptr;
  if (hover_ && IsInside(hover_, c)) {
    hover_ = nullptr;
    HideHint();
  }
}

void TApplication::ControlDisabled(TControl* c) {
  // A control disabled while held gets no release.
  if (capture_ && IsInside(capture_, c)) capture_ = nullptr;
}

// ---- painting ---------------------------------------------------------------------

TSize TApplication::DesignSize() const {
  if (mainForm_) return {mainForm_->ClientWidth(), mainForm_->ClientHeight()};
  return {kDefaultWidth, kDefaultHeight};
}

void TApplication::EnsureSurface() {
  TSize size = DesignSize();
  // The surface follows the main form's client size; it is replaced only when that size has
  // changed.
  if (surface_ && surface_->w == size.cx && surface_->h == size.cy) return;
  // The texture was made for the old size. Present creates a new one when it finds none.
  if (texture_) {
    SDL_DestroyTexture(texture_);
    texture_ = nullptr;
  }
  if (surface_) SDL_FreeSurface(surface_);
  surface_ = CreateSurface32(size.cx, size.cy);
  Invalidate();
  if (!canvas_) canvas_ = new TCanvas(surface_);
  // The canvas outlives the surface and must be pointed at the new one, since the old one has been
  // freed.
  canvas_->SetTarget(surface_);
}

// The pointer holds only until the design size changes, for then EnsureSurface frees this surface.
SDL_Surface* TApplication::Surface() {
  EnsureSurface();
  return surface_;
}

TCanvas& TApplication::SurfaceCanvas() {
  EnsureSurface();
  return *canvas_;
}

void TApplication::PaintFormAt(TCanvas& canvas, TForm& form, TPoint origin) {
  TCanvasState keep(canvas);
  // The form draws itself at its own Left and Top, so only the difference is shifted: 0 for an
  // ordinary form, and -40 for a desktop form whose Left is 40.
  canvas.MoveOrigin(origin.X - form.Left(), origin.Y - form.Top());
  PaintControl(canvas, form);
}

// Keeps one bounding rectangle for all invalid parts: (0,0,10,10) and (50,50,60,60) become
// (0,0,60,60), including the area between them. Once the whole surface is invalid, single parts no
// longer matter.
void TApplication::InvalidateRect(const TRect& r) {
  dirty_ = true;
  if (dirtyAll_ || r.IsEmpty()) return;
  if (dirtyRect_.IsEmpty()) {
    dirtyRect_ = r;
    return;
  }
  dirtyRect_ = {std::min(dirtyRect_.Left, r.Left), std::min(dirtyRect_.Top, r.Top),
                std::max(dirtyRect_.Right, r.Right), std::max(dirtyRect_.Bottom, r.Bottom)};
}

void TApplication::InvalidateControl(const TControl& control) {
  // The control's bounds moved out through its parents' client areas to the
  // surface position of its form (as the painting places them).
  TRect r = Bounds(0, 0, control.Width(), control.Height());
  const TControl* c = &control;
  // A button at (10,20) in a form with client offset (3,22) and origin (100,50) ends up at
  // (113,92).
  for (; c->Parent(); c = c->Parent()) {
    TPoint off = c->Parent()->ClientOffset();
    r = r.Offset(c->Left() + off.X, c->Top() + off.Y);
  }
  // A control tree without a form at its root has no known place on the surface, so all of it is
  // invalidated.
  const auto* form = dynamic_cast<const TForm*>(c);
  if (!form) {
    Invalidate();
    return;
  }
  TPoint origin = FormOrigin(*form);
  InvalidateRect(r.Offset(origin.X, origin.Y));
}

void TApplication::PaintSurface() {
  Invalidate();
  PaintDirty();
}

void TApplication::PaintDirty() {
  // A draw handler that changes what was painted before it (one grid filling
  // another) gets the surface painted once more at once.
  for (int pass = 0; pass < 2; ++pass) {
    // Cleared before painting: if it is set again afterwards, a handler invalidated something
    // meanwhile.
    dirty_ = false;
    PaintSurfaceOnce();
    if (!dirty_) break;
  }
  // What the second pass invalidated is dropped; a handler that invalidates on each paint would
  // otherwise keep the loop painting for ever.
  dirty_ = false;
  dirtyAll_ = false;
  dirtyRect_ = {};
}

void TApplication::PaintSurfaceOnce() {
  EnsureSurface();
  TCanvas& canvas = *canvas_;
  canvas.SetTarget(surface_);
  // Only the invalidated part is painted; everything in it, in order.
  const TRect all = Rect(0, 0, surface_->w, surface_->h);
  const TRect area = dirtyAll_ ? all : dirtyRect_.Intersect(all);
  // The area is reset before the handlers run, so what they invalidate is collected for the next
  // pass.
  dirtyAll_ = false;
  dirtyRect_ = {};
  if (area.IsEmpty()) return;
  // A destructor does this so that the clip is also lifted when a draw handler throws.
  struct TWholeAfter {
    TCanvas& c;
    ~TWholeAfter() { c.ResetClip(); }  // the surface's canvas is left whole for others
  } whole{canvas};
  canvas.IntersectClip(area);
  canvas.Brush = TBrush{clBlack, bsSolid, nullptr};
  // The desktop form paints all of the surface; only without it is there a ground.
  bool desktop = mainForm_ && mainForm_->Showing() && mainForm_->Width() >= surface_->w &&
                 mainForm_->Height() >= surface_->h;
  if (!desktop) canvas.FillRect(area);
  // Modal forms lie above stay-on-top forms, and these above the rest. FormAt searches in the
  // reverse of this order; both must change together, or clicks reach a form other than the one
  // seen.
  auto layer = [](TForm* f) { return f->Modal() ? 2 : f->FormStyle == fsStayOnTop ? 1 : 0; };
  // The order is collected before painting starts, so a draw handler that raises a form does not
  // disturb the walk over forms_.
  std::vector<TForm*> order;
  if (mainForm_ && mainForm_->Showing()) order.push_back(mainForm_);
  for (int l = 0; l <= 2; ++l)
    for (TForm* f : forms_)
      if (f != mainForm_ && !f->Parent() && f->Showing() && layer(f) == l) order.push_back(f);
  for (TForm* f : order) PaintFormAt(canvas, *f, FormOrigin(*f));
  if (!hintText_.empty()) {
    TCanvasState keep(canvas);
    canvas.Font = TFont{};
    TSize ext = canvas.TextExtent(hintText_);
    TRect r = Bounds(hintAt_.X, hintAt_.Y, ext.cx + 6, ext.cy + 4);
    // A hint that would leave the surface on the right is pushed back in.
    if (r.Right > surface_->w) r = r.Offset(surface_->w - r.Right, 0);
    // At the bottom it jumps above the pointer. The hint starts 20 pixels below the mouse, so
    // moving up by its height plus 24 puts its lower edge 4 pixels above it.
    if (r.Bottom > surface_->h) r = r.Offset(0, -(ext.cy + 4) - 24);
    canvas.Brush = TBrush{clInfoBk, bsSolid, nullptr};
    canvas.Pen = TPen{clBlack, 1, psSolid};
    canvas.Rectangle(r);
    canvas.Brush.Style = bsClear;
    canvas.Font.Color = clInfoText;
    canvas.TextOut(r.Left + 3, r.Top + 2, hintText_);
  }
}

TBitmap TApplication::RenderForm(TForm& form) {
  // A form without width or height still gets a bitmap of one pixel.
  TBitmap bmp(std::max(1, form.Width()), std::max(1, form.Height()));
  TCanvas& canvas = bmp.Canvas();
  // Cancels the form's own position, so its corner falls on pixel (0,0) of the bitmap.
  canvas.SetOrigin({-form.Left(), -form.Top()});
  PaintControl(canvas, form, true);
  return bmp;
}

// ---- the window -------------------------------------------------------------------

int TApplication::InitialScale(int desktopWidth, int desktopHeight) const {
  TSize d = DesignSize();
  int s = std::min(desktopWidth / std::max(1, d.cx), desktopHeight / std::max(1, d.cy));
  return std::max(1, s);
}

void TApplication::OpenWindow() {
  if (window_ || headless_ || !initialized_) return;
  EnsureSurface();
  TSize d = DesignSize();
  // Preset to the design size, so the scale comes out as 1 if SDL cannot tell the bounds.
  SDL_Rect usable{0, 0, d.cx, d.cy};
  SDL_GetDisplayUsableBounds(0, &usable);
  // Leave room for the window manager's frame and title.
  int scale = InitialScale(usable.w - 16, usable.h - 48);
  std::string title = mainForm_ && !mainForm_->Caption().empty() ? mainForm_->Caption() : Title;
  window_ = SDL_CreateWindow(plat::Cp1252ToUtf8(title).c_str(), SDL_WINDOWPOS_CENTERED,
                             SDL_WINDOWPOS_CENTERED, d.cx * scale, d.cy * scale,
                             SDL_WINDOW_RESIZABLE);
  if (!window_) throw plat::Error(std::string("The window cannot be opened: ") + SDL_GetError());
  // The frame goes to the window's own surface, scaled by nearest pixels:
  // faster to start and far smaller than a renderer and its graphics stack.
  // ZAL_PRESENT=renderer takes the accelerated renderer instead (or the
  // window surface is not to be had).
  const char* present = std::getenv("ZAL_PRESENT");
  // The choice holds for the life of the window, as SDL does not allow a window surface and a
  // renderer on the same window. Present tells the two apart by renderer_ being null.
  bool useRenderer = present && std::strcmp(present, "renderer") == 0;
  if (!useRenderer && !SDL_GetWindowSurface(window_)) useRenderer = true;
  if (useRenderer) {
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) throw plat::Error(std::string("No renderer: ") + SDL_GetError());
  }
  // SDL delivers SDL_TEXTINPUT, on which TextTyped depends, only while text input is on.
  SDL_StartTextInput();
  Invalidate();
}

void TApplication::PresentToWindowSurface() {
  // Fetched anew for each frame, because resizing the window makes the earlier surface invalid.
  SDL_Surface* ws = SDL_GetWindowSurface(window_);
  if (!ws) return;
  TRect v = ViewRect(ws->w, ws->h);
  SDL_Rect dst{v.Left, v.Top, v.Width(), v.Height()};
  // Black bars around the view, the view copied or scaled by nearest pixels.
  const Uint32 black = SDL_MapRGB(ws->format, 0, 0, 0);
  // A 632 by 453 view in a window of 1000 by 453 starts at x = 184, which leaves bars of 184
  // pixels left and right; the upper and lower ones have no height and are skipped.
  SDL_Rect bars[4] = {{0, 0, ws->w, dst.y},
                      {0, dst.y + dst.h, ws->w, ws->h - dst.y - dst.h},
                      {0, dst.y, dst.x, dst.h},
                      {dst.x + dst.w, dst.y, ws->w - dst.x - dst.w, dst.h}};
  for (const SDL_Rect& b : bars)
    if (b.w > 0 && b.h > 0) SDL_FillRect(ws, &b, black);
  // The pixels must replace the window's content; with blending on, alpha values in the surface
  // would mix the old frame in.
  SDL_SetSurfaceBlendMode(surface_, SDL_BLENDMODE_NONE);
  if (dst.w == surface_->w && dst.h == surface_->h)
    SDL_BlitSurface(surface_, nullptr, ws, &dst);
  else
    SDL_BlitScaled(surface_, nullptr, ws, &dst);
  SDL_UpdateWindowSurface(window_);
  ++presented_;
}

void TApplication::Present() {
  if (!window_) return;
  // The main form may have changed size since the last paint.
  EnsureSurface();
  std::string caption = mainForm_ && !mainForm_->Caption().empty() ? mainForm_->Caption() : Title;
  std::string caption8 = plat::Cp1252ToUtf8(caption);
  // Compared first, so the window manager is told only of real changes.
  if (caption8 != SDL_GetWindowTitle(window_)) SDL_SetWindowTitle(window_, caption8.c_str());
  if (!renderer_) {
    PresentToWindowSurface();
    return;
  }
  if (!texture_)
    texture_ = SDL_CreateTexture(renderer_, surface_->format->format, SDL_TEXTUREACCESS_STREAMING,
                                 surface_->w, surface_->h);
  if (!texture_) return;
  SDL_UpdateTexture(texture_, nullptr, surface_->pixels, surface_->pitch);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  TSize w = WindowSize();
  TRect v = ViewRect(w.cx, w.cy);
  SDL_Rect dst{v.Left, v.Top, v.Width(), v.Height()};
  SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
  SDL_RenderPresent(renderer_);
  ++presented_;
}

// Only records a size, which WindowSize reports while no window is open; an open window is not
// resized.
void TApplication::SetWindowSize(int width, int height) { windowSize_ = {width, height}; }

TSize TApplication::WindowSize() const {
  if (window_) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
  }
  if (windowSize_.cx > 0 && windowSize_.cy > 0) return windowSize_;
  return DesignSize();
}

// The largest centred rectangle with the proportions of the design. A window of 1264 by 1000 and a
// design of 632 by 453 give scale 2 and a view of 1264 by 906 at (0,47).
TRect TApplication::ViewRect(int windowWidth, int windowHeight) const {
  TSize d = DesignSize();
  double s = std::min(static_cast<double>(windowWidth) / d.cx,
                      static_cast<double>(windowHeight) / d.cy);
  // Never below 1, because WindowToSurface divides by these lengths.
  int w = std::max(1, static_cast<int>(d.cx * s + 0.5));
  int h = std::max(1, static_cast<int>(d.cy * s + 0.5));
  int x = (windowWidth - w) / 2, y = (windowHeight - h) / 2;
  return Bounds(x, y, w, h);
}

TPoint TApplication::WindowToSurface(int x, int y) const {
  TSize w = WindowSize();
  TRect v = ViewRect(w.cx, w.cy);
  TSize d = DesignSize();
  // Rounds down for negative positions too. At scale 2, one pixel left of the view gives q = -632
  // and the result -1; plain division would give 0 and hit the first column of the surface. The
  // product is formed in long long so that it cannot overflow.
  auto map = [](int p, int start, int len, int design) {
    long long q = static_cast<long long>(p - start) * design;
    return static_cast<int>(q >= 0 ? q / len : -((-q + len - 1) / len));
  };
  return {map(x, v.Left, v.Width(), d.cx), map(y, v.Top, v.Height(), d.cy)};
}

// At scale 2 with the view starting at 0, surface pixel 10 gives 10.5 * 2 = 21, and
// WindowToSurface takes 21 back to 10.
TPoint TApplication::SurfaceToWindow(int x, int y) const {
  TSize w = WindowSize();
  TRect v = ViewRect(w.cx, w.cy);
  TSize d = DesignSize();
  // The window pixel whose mapping lands on the middle of the surface pixel.
  return {v.Left + static_cast<int>((x + 0.5) * v.Width() / d.cx),
          v.Top + static_cast<int>((y + 0.5) * v.Height() / d.cy)};
}

// ---- input ----------------------------------------------------------------------

TForm* TApplication::FormAt(TPoint p) const {
  TForm* modal = ModalForm();
  auto hits = [&](TForm* f) {
    TPoint o = FormOrigin(*f);
    return Bounds(o.X, o.Y, f->Width(), f->Height()).Contains(p);
  };
  // While a modal form is showing, a point outside it hits nothing, even where another form is
  // visible.
  if (modal) return hits(modal) ? modal : nullptr;
  auto layer = [](TForm* f) { return f->FormStyle == fsStayOnTop ? 1 : 0; };
  for (int l = 1; l >= 0; --l)
    for (auto it = forms_.rbegin(); it != forms_.rend(); ++it) {
      TForm* f = *it;
      if (f != mainForm_ && !f->Parent() && f->Showing() && layer(f) == l && hits(f)) return f;
    }
  if (mainForm_ && mainForm_->Showing() && hits(mainForm_)) return mainForm_;
  return nullptr;
}

// Writes local only when a target is found.
TControl* TApplication::TargetAt(TPoint p, TPoint& local) {
  TForm* f = FormAt(p);
  if (!f) return nullptr;
  TPoint o = FormOrigin(*f);
  TPoint off = f->ClientOffset();
  TPoint in{p.X - o.X - off.X, p.Y - o.Y - off.Y};
  // A point on the frame, outside the client area, belongs to the form itself; MouseDownAt relies
  // on this for the caption bar.
  TControl* c = f->ClientRect().Contains(in) ? f->ControlAt(in) : f;
  local = c->ScreenToClient(p);
  return c;
}

// Accepts null and answers false. While a modal form is showing, only it and the controls inside
// it take input.
bool TApplication::InputAllowed(TControl* c) const {
  if (!c || !c->Showing() || !c->IsEnabled()) return false;
  TForm* modal = ModalForm();
  return !modal || IsInside(c, modal);
}

void TApplication::HideHint() {
  if (!hintText_.empty()) Invalidate();
  hintText_.clear();
}

void TApplication::UpdateHint() {
  uint64_t now = plat::Clock().Milliseconds();
  if (!hintText_.empty()) {
    if (now - hintShownAt_ >= static_cast<uint64_t>(HintHideMs)) {
      HideHint();
      hoverSince_ = UINT64_MAX;  // not again until the pointer moves on
    }
    return;
  }
  // UINT64_MAX stands for no hint until the pointer enters another control. It needs its own test:
  // subtracting it from now would wrap round to now + 1 and soon pass as a long pause.
  if (!hover_ || hoverSince_ == UINT64_MAX || now - hoverSince_ < static_cast<uint64_t>(HintPauseMs))
    return;
  if (!hover_->ShowHint() || hover_->Hint.empty()) return;
  // Only the part before the bar is shown: "Save|Saves the file" gives "Save". Without a bar the
  // whole text is taken, and a text that begins with one gives no hint.
  std::string text = hover_->Hint.substr(0, hover_->Hint.find('|'));
  if (text.empty()) return;
  hintText_ = text;
  hintAt_ = {mouse_.X, mouse_.Y + 20};
  hintShownAt_ = now;
  Invalidate();
}

void TApplication::MouseDownAt(int x, int y, TMouseButton button, TShiftState shift, int clicks) {
  HideHint();
  hoverSince_ = UINT64_MAX;
  mouse_ = {x, y};
  // A double click on the system-menu box, whose first click opened the menu.
  if (button == mbLeft && clicks >= 2)
    for (TForm* f : forms_) {
      TPopupMenu* menu = f->SystemMenu();
      if (!menu || !menu->IsOpen()) continue;
      TPoint o = FormOrigin(*f);
      if (!SystemMenuBoxRect(*f).Contains({x - o.X, y - o.Y})) continue;
      menu->CloseUp();
      if (f->BorderIconClose) f->Close();
      // Leaving here also ends the walk over forms_, which closing the menu or the form may have
      // changed.
      return;
    }
  TForm* top = FormAt(mouse_);
  if (top && !top->Modal() && top != activeForm_ && !ModalForm()) {
    SetActiveForm(top);
    BringFormToFront(top);
  }
  TPoint local;
  TControl* target = TargetAt(mouse_, local);
  if (!target) return;
  // Frame clicks are handled here and do not reach the form's MouseDown. Only parentless forms
  // other than the desktop one are handled this way.
  if (auto* f = dynamic_cast<TForm*>(target); f && !f->Parent() && !f->IsDesktop()) {
    TPoint o = FormOrigin(*f);
    TPoint in{x - o.X, y - o.Y};
    TRect insets = f->FrameInsets();
    if (insets.Top > 0 && in.Y < insets.Top) {
      if (button != mbLeft) return;
      if (SystemMenuBoxRect(*f).Contains(in)) {
        if (clicks >= 2) {
          if (f->BorderIconClose) f->Close();
        } else {
          f->OpenSystemMenu(o.X, o.Y);
        }
      } else {
        // The caption bar moves the form.
        dragForm_ = f;
        // Remembers where within the form it was gripped. Pressed at x = 130 with Left 100 this is
        // 30, so a move to x = 150 puts the form at 120.
        dragFrom_ = {x - f->Left(), y - f->Top()};
      }
      return;
    }
  }
  if (!InputAllowed(target)) return;
  TShiftState s = shift | ButtonFlag(button);
  // From here until the release, mouse moves go to this control even when the pointer has left it.
  if (target->CaptureOnPress) capture_ = target;
  // Focus goes to the nearest control, from the target outwards, that is a tab stop and can take
  // it.
  for (TControl* c = target; c; c = c->Parent())
    if (auto* w = dynamic_cast<TWinControl*>(c); w && w->TabStop && w->CanFocus()) {
      w->SetFocus();
      break;
    }
  if (button == mbLeft && clicks >= 2 && target->DoubleClicks) {
    // Otherwise the release after a double click would count as one more click.
    target->Clicked = false;
    target->DoubleClickPress(s, local.X, local.Y);
  } else {
    // Only notes that a click may follow; MouseUpAt decides when the button comes up.
    if (button == mbLeft) target->Clicked = target->ClickEvents;
    target->MouseDown(button, s, local.X, local.Y);
  }
}

void TApplication::MouseMoveTo(int x, int y, TShiftState shift) {
  mouse_ = {x, y};
  if (dragForm_) {
    dragForm_->SetBounds(x - dragFrom_.X, y - dragFrom_.Y, dragForm_->Width(), dragForm_->Height());
    return;
  }
  if (capture_) {
    TPoint local = capture_->ScreenToClient(mouse_);
    capture_->MouseMove(shift, local.X, local.Y);
    return;
  }
  TPoint local;
  TControl* target = TargetAt(mouse_, local);
  if (target != hover_) {
    HideHint();
    TControl* old = hover_;
    hover_ = target;
    hoverSince_ = plat::Clock().Milliseconds();
    // The enter and leave handlers may free the new target. ControlGone then clears watch_, and
    // the null read back from it stops the move from being delivered.
    watch_ = target;
    if (old) old->MouseLeave();
    if (watch_) watch_->MouseEnter();
    target = watch_;
    watch_ = nullptr;
  }
  if (target && InputAllowed(target)) target->MouseMove(shift, local.X, local.Y);
}

void TApplication::MouseUpAt(int x, int y, TMouseButton button, TShiftState shift) {
  mouse_ = {x, y};
  if (dragForm_) {
    dragForm_ = nullptr;
    return;
  }
  TControl* target = capture_;
  TPoint local;
  if (target) {
    // Capture ends before the handlers run, so moves that arrive while a click handler is still
    // busy go to the control under the pointer.
    capture_ = nullptr;
    local = target->ScreenToClient(mouse_);
  } else {
    target = TargetAt(mouse_, local);
    if (!InputAllowed(target)) return;
  }
  TShiftState s = shift | ButtonFlag(button);
  bool click = button == mbLeft && target->Clicked;
  // Cleared before Click, so the press is used up even if the handler throws.
  target->Clicked = false;
  // The click handler may free the control.
  watch_ = target;
  // Releasing the button outside the control cancels the click, but MouseUp is still sent.
  if (click && target->ClientRect().Contains(local)) target->Click();
  if (watch_) target->MouseUp(button, s, local.X, local.Y);
  if (watch_ && button == mbRight) PopupContextMenu(*target, mouse_);
  watch_ = nullptr;
}

// Offers a whole character to the focused control of the modal form, or else of the active form or
// its active MDI child. False tells TextTyped to try the single-byte way.
bool TApplication::Utf8CharTyped(const std::string& ch) {
  TForm* f = ModalForm();
  if (!f) f = activeForm_;
  if (!f) return false;
  if (TForm* child = f->ActiveMDIChild(); child && !f->Modal()) f = child;
  TWinControl* focus = f->ActiveControl();
  return focus && focus->CanFocus() && focus->Utf8Typed(ch);
}

void TApplication::TextTyped(std::string_view utf8) {
  size_t i = 0;
  while (i < utf8.size()) {
    unsigned char lead = static_cast<unsigned char>(utf8[i]);
    // The lead byte gives the length: 0xC3 masked with 0xE0 is 0xC0, so two bytes. A stray
    // continuation byte counts as one, so the loop still moves on.
    size_t len = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 1;
    // A sequence cut off at the end of the text must not reach past it.
    len = std::min(len, utf8.size() - i);
    if (len > 1 && Utf8CharTyped(std::string(utf8.substr(i, len)))) {
      i += len;
      continue;
    }
    bool ok = true;
    std::string one = plat::Utf8ToCp1252(utf8.substr(i, len), &ok);
    // A character without a Cp1252 equivalent is dropped; one that has it arrives as a single
    // char, as é does as 0xE9.
    if (ok)
      for (char ch : one) CharTyped(ch);
    i += len;
  }
}

// Offers the key in turn to a previewing form, the focused control and then the form's own
// navigation. A handler that sets key to 0 has used it up, and the later steps are skipped.
void TApplication::KeyDown(int key, TShiftState shift) {
  TForm* f = ModalForm();
  if (!f) f = activeForm_;
  if (!f) return;
  if (!f->Modal())
    if (TForm* child = f->ActiveMDIChild()) f = child;
  if (f->KeyPreview) {
    f->KeyDown(key, shift);
    if (key == 0) return;
  }
  TWinControl* focus = f->ActiveControl();
  if (focus && focus->CanFocus()) {
    focus->KeyDown(key, shift);
    if (key == 0) return;
  }
  if (key == VK_TAB) {
    f->SelectNext(!(shift & ssShift));
    return;
  }
  if (key == VK_RETURN || key == VK_ESCAPE) {
    // Enter and Escape take the same way through the controls as an accelerator, with the key code
    // as the character.
    OfferDialogChar(*f, static_cast<char>(key));
    return;
  }
  if ((shift & ssAlt) && std::isalnum(key)) OfferDialogChar(*f, static_cast<char>(key));
}

void TApplication::KeyUp(int key, TShiftState shift) {
  TForm* f = ModalForm();
  if (!f) f = activeForm_;
  if (!f) return;
  if (TForm* child = f->ActiveMDIChild(); child && !f->Modal()) f = child;
  if (f->KeyPreview) {
    f->KeyUp(key, shift);
    if (key == 0) return;
  }
  if (TWinControl* focus = f->ActiveControl(); focus && focus->CanFocus()) focus->KeyUp(key, shift);
}

void TApplication::CharTyped(char ch) {
  TForm* f = ModalForm();
  if (!f) f = activeForm_;
  if (!f) return;
  if (TForm* child = f->ActiveMDIChild(); child && !f->Modal()) f = child;
  if (f->KeyPreview) {
    f->KeyPress(ch);
    if (ch == 0) return;
  }
  TWinControl* focus = f->ActiveControl();
  if (focus && focus->CanFocus()) {
    focus->KeyPress(ch);
    // A control that takes text keeps the character. With other controls in focus a bare letter or
    // digit works as an accelerator, without Alt.
    if (ch == 0 || focus->WantsChars()) return;
  }
  // The cast is needed because isalnum is undefined for negative values, which a char above 0x7F
  // can be.
  if (std::isalnum(static_cast<unsigned char>(ch)))
    OfferDialogChar(*f, static_cast<char>(std::toupper(static_cast<unsigned char>(ch))));
}

void TApplication::DispatchEvent(const SDL_Event& e) {
  auto button = [](Uint8 b) { return b == SDL_BUTTON_RIGHT ? mbRight : b == SDL_BUTTON_MIDDLE ? mbMiddle : mbLeft; };
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN: {
      TPoint p = WindowToSurface(e.button.x, e.button.y);
      // SDL's mouse events carry no modifier keys, so their current state is asked for.
      MouseDownAt(p.X, p.Y, button(e.button.button), ModShift(SDL_GetModState()), e.button.clicks);
      break;
    }
    case SDL_MOUSEBUTTONUP: {
      TPoint p = WindowToSurface(e.button.x, e.button.y);
      MouseUpAt(p.X, p.Y, button(e.button.button), ModShift(SDL_GetModState()));
      break;
    }
    case SDL_MOUSEMOTION: {
      TPoint p = WindowToSurface(e.motion.x, e.motion.y);
      TShiftState s = ModShift(SDL_GetModState());
      if (e.motion.state & SDL_BUTTON_LMASK) s |= ssLeft;
      if (e.motion.state & SDL_BUTTON_RMASK) s |= ssRight;
      if (e.motion.state & SDL_BUTTON_MMASK) s |= ssMiddle;
      MouseMoveTo(p.X, p.Y, s);
      break;
    }
    case SDL_KEYDOWN:
      // A typed letter arrives twice: here as a key code, and as text through SDL_TEXTINPUT.
      // Pressing a gives KeyDown with 'A' and then CharTyped with 'a'.
      if (int vk = VirtualKey(e.key.keysym.sym)) KeyDown(vk, ModShift(e.key.keysym.mod));
      break;
    case SDL_KEYUP:
      if (int vk = VirtualKey(e.key.keysym.sym)) KeyUp(vk, ModShift(e.key.keysym.mod));
      break;
    case SDL_TEXTINPUT: {
      // With Alt held, KeyDown has already dealt with the letter as an accelerator; as text it
      // would take effect a second time.
      if (SDL_GetModState() & KMOD_ALT) break;
      TextTyped(e.text.text);
      break;
    }
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
        // The request goes through the main form's Close and does not stop the loop directly;
        // Terminate is for when there is no main form.
        if (mainForm_) mainForm_->Close(); else Terminate();
      } else {
        // Other window events, such as a resize or an exposure, may have spoilt the window's
        // content, so everything is painted and presented again.
        Invalidate();
      }
      break;
    case SDL_QUIT:
      if (mainForm_) mainForm_->Close(); else Terminate();
      break;
    default:
      break;
  }
}
