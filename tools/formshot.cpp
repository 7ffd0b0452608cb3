// formshot FORM out.png: creates a registered form headless and writes it as
// a PNG. "formshot --list" names the forms it knows. With --surface the
// picture is the program's whole surface as the window shows it; ZAL_SEED
// seeds the random numbers, so that two runs draw the same.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "platform/core/random.h"
#include "platform/draw/bitmap.h"
#include "platform/ui/application.h"
#include "platform/ui/forms.h"
#include "state/balance.h"
#include "state/global.h"

#ifndef ZAL_GAME_DIR
#define ZAL_GAME_DIR "."
#endif

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == "--list") {
    for (const std::string& name : FormClassNames()) std::printf("%s\n", name.c_str());
    return 0;
  }
  bool surface = argc == 4 && std::string(argv[1]) == "--surface";
  if (surface) ++argv, --argc;
  if (argc != 3) {
    std::fprintf(stderr, "usage: formshot [--surface] FORM out.png | formshot --list\n");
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
    // A bare frame, so that child screens find their place.
    auto* frame = new TForm(nullptr);
    frame->FormStyle = fsMDIForm;
    frame->SetClientSize(632, 453);
    Application.SetMainForm(frame);
    frame->Show();
    TForm* form = info->create(nullptr);
    if (form->Parent() == nullptr && !form->Visible()) form->Show();
    Application.ProcessMessages();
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
