// formshot FORM out.png: creates a registered form headless and writes it as
// a PNG. "formshot --list" names the forms it knows. With --surface the
// picture is the program's whole surface as the window shows it; with
// --in-frame a game screen is shown in the game's own main frame, beside the
// button column and at the size the game gives it (a dialog of the game over
// the frame; a form of another program as with --surface). ZAL_SEED
// seeds the random numbers, so that two runs draw the same. "formshot --stale
// FORM out.png" runs the loop for ten seconds painting only what changed and
// counts the pixels that differ from a whole new paint (out.png shows them).
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "frame/haupt.h"
#include "frame/screens.h"
#include "platform/core/random.h"
#include "platform/draw/bitmap.h"
#include "platform/ui/application.h"
#include "platform/ui/forms.h"
#include "platform/ui/testing.h"
#include "state/balance.h"
#include "state/global.h"

#ifndef ZAL_GAME_DIR
#define ZAL_GAME_DIR "."
#endif

namespace {

// The screen number a form class is registered under, or 0.
int ScreenNumberOf(const std::string& className) {
  for (int n = 1; n <= kScreenCount; ++n)
    if (const TScreenInfo* s = FindScreen(n); s && s->className == className) return n;
  return 0;
}

// The game's main frame as the program starts it, then the form: a screen
// opened by its button beside the column (the new-game screen and the frame
// itself as the start shows them, without the column), any other form of
// the game over the desk. The form is made by its class's own
// maker, so that it shows the same game state as alone.
void ShowInGameFrame(const TFormClassInfo& info) {
  auto* frame = new TForm_Haupt(nullptr);
  Application.SetMainForm(frame);
  frame->Show();
  Application.ProcessMessages();
  const int number = ScreenNumberOf(info.className);
  if (info.className == "TForm_Haupt" || number == scAuswahl) return;
  frame->SwitchChild(0);
  CurrentScreen = 0;
  Application.ProcessMessages();
  Application.FreeReleased();
  frame->P_Buttons->Show();
  if (number) {
    const TFormClassInfo* cls = &info;
    RegisterScreen(number, info.className, [cls](TForm_Haupt&) { return cls->create(nullptr); });
    // Through its button where it has one, so that the button is down.
    TSpeedButton3D* buttons[kScreenCount + 1] = {
        nullptr, nullptr, frame->SB_Main, frame->SB_Ereignis, frame->SB_Spiel, frame->SB_Info,
        frame->SB_Training, frame->SB_Schreibtisch, frame->SB_Stadion, frame->SB_Config, nullptr};
    if (TSpeedButton3D* b = buttons[number]) {
      Application.PaintSurface();
      uitest::Click(*b);
    }
    if (CurrentScreen != number) frame->OpenScreen(number);
  } else {
    // A dialog over the desk, where a new game opens.
    Application.PaintSurface();
    uitest::Click(*frame->SB_Schreibtisch);
    Application.ProcessMessages();
    TForm* form = info.create(nullptr);
    if (form->Parent() == nullptr && !form->Visible()) form->Show();
  }
  Application.ProcessMessages();
  frame->RefreshStatus();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == "--list") {
    for (const std::string& name : FormClassNames()) std::printf("%s\n", name.c_str());
    return 0;
  }
  bool surface = argc == 4 && std::string(argv[1]) == "--surface";
  bool stale = argc == 4 && std::string(argv[1]) == "--stale";
  bool inFrame = argc == 4 && std::string(argv[1]) == "--in-frame";
  if (surface || stale || inFrame) ++argv, --argc;
  if (argc != 3) {
    std::fprintf(stderr, "usage: formshot [--surface | --in-frame] FORM out.png | formshot --list\n");
    return 2;
  }
  // A still clock as well: screens that reseed from the clock draw the same too.
  static plat::TVirtualClock still;
  if (const char* seed = std::getenv("ZAL_SEED")) {
    still.Set(static_cast<uint64_t>(std::atol(seed)));
    plat::SetClock(&still);
    plat::SetRandSeed(static_cast<uint32_t>(std::atol(seed)));
  }
  const TFormClassInfo* info = FindFormClass(argv[1]);
  if (!info) {
    std::fprintf(stderr, "formshot: no form %s; known forms:\n", argv[1]);
    for (const std::string& name : FormClassNames()) std::fprintf(stderr, "  %s\n", name.c_str());
    return 2;
  }
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  try {
    Application.SetTitle("formshot");
    Application.Initialize();
    Application.MessageBoxHook = [](const std::string& text, const std::string&) {
      std::fprintf(stderr, "formshot: message: %s\n", text.c_str());
    };
    if (info->needsGame) {
      // A fresh game state from the built game folder.
      Global = new TGlobal;
      Bilanzen = new TBilanzen(*Global);
      Global->LoadSettings(std::string(ZAL_GAME_DIR) + "/KAVO");
    }
    if (inFrame && info->needsGame) {
      ShowInGameFrame(*info);
      Application.PaintSurface();
      if (!SaveSurfacePng(Application.Surface(), argv[2])) {
        std::fprintf(stderr, "formshot: cannot write %s\n", argv[2]);
        return 1;
      }
      return 0;
    }
    surface = surface || inFrame;
    // A bare frame, so that child screens find their place.
    auto* frame = new TForm(nullptr);
    frame->FormStyle = fsMDIForm;
    frame->SetClientSize(632, 453);
    Application.SetMainForm(frame);
    frame->Show();
    TForm* form = info->create(nullptr);
    if (form->Parent() == nullptr && !form->Visible()) form->Show();
    Application.ProcessMessages();
    if (stale) {
      // Ten seconds of the loop on the still clock, then the mouse over and
      // onto a grid of points, painting only what was invalidated; after each
      // step the surface must equal a whole new paint.
      if (!std::getenv("ZAL_SEED")) plat::SetClock(&still);
      const TSize size = Application.DesignSize();
      TBitmap partial(size.cx, size.cy);
      int differ = 0;
      std::string where;
      auto check = [&](const std::string& after) {
        Application.PaintInvalidated();
        partial.Canvas().CopyRect(Rect(0, 0, size.cx, size.cy), Application.SurfaceCanvas(), Rect(0, 0, size.cx, size.cy));
        Application.PaintSurface();
        TCanvas& whole = Application.SurfaceCanvas();
        int n = 0;
        for (int y = 0; y < size.cy; ++y)
          for (int x = 0; x < size.cx; ++x) n += partial.Pixel(x, y) != whole.Pixel(x, y);
        if (n && !differ) where = after, partial.SaveToPng(argv[2]);
        differ += n;
      };
      auto run = [&](int ms) {
        for (int t = 0; t < ms; t += 50) {
          still.Advance(50);
          Application.ProcessMessages();
          Application.PaintInvalidated();
        }
      };
      Application.PaintSurface();
      run(10000);
      check("ten seconds");
      for (int y = 15; y < size.cy; y += 45)
        for (int x = 20; x < size.cx; x += 60) {
          uitest::WindowMouseMove(x, y, false);
          run(100);
          check("the mouse at " + std::to_string(x) + "," + std::to_string(y));
          if (std::getenv("ZAL_STALE_NO_CLICKS")) continue;  // a screen that needs the whole game to be clicked
          try {
            uitest::WindowMouseDown(x, y);
            uitest::WindowMouseUp(x, y);
            run(300);
          } catch (const std::exception& e) {  // a screen that needs more of the game than is here
            std::fprintf(stderr, "formshot: a click at %d,%d: %s\n", x, y, e.what());
          }
          check("a click at " + std::to_string(x) + "," + std::to_string(y));
        }
      std::printf("%s stale pixels %d%s\n", argv[1], differ, differ ? (", first after " + where).c_str() : "");
      return differ ? 1 : 0;
    }
    if (surface) {
      Application.PaintSurface();
      if (!SaveSurfacePng(Application.Surface(), argv[2])) {
        std::fprintf(stderr, "formshot: cannot write %s\n", argv[2]);
        return 1;
      }
      return 0;
    }
    TBitmap shot = form == frame ? Application.RenderForm(*frame) : Application.RenderForm(*form);
    if (!shot.SaveToPng(argv[2])) {
      std::fprintf(stderr, "formshot: cannot write %s\n", argv[2]);
      return 1;
    }
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "formshot: %s\n", e.what());
    return 1;
  }
}
