// spritedemo [folder] [frames]: runs the sprite demo form headless on a
// virtual clock (40 ms per frame written) and writes its pictures as PNG files.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "platform/core/random.h"
#include "platform/ui/application.h"
#include "platform/ui/forms.h"

// Runs one form without a window and saves it at regular steps of simulated time. The call to
// LinkSpriteDemoForm makes the linker keep the file that registers the form, which is then found
// by name. Time moves only when the loop advances the clock, so the speed of the machine does not
// matter. Failures end with status 1.
void LinkSpriteDemoForm();

int main(int argc, char** argv) {
  const std::string folder = argc > 1 ? argv[1] : ".";
  const int frames = argc > 2 ? std::atoi(argv[2]) : 12;
  // The final 0 keeps a driver already set in the environment.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  LinkSpriteDemoForm();
  plat::TVirtualClock clock(1000);
  plat::SetClock(&clock);
  try {
    Application.Initialize();
    const TFormClassInfo* info = FindFormClass("TForm_SpriteDemo");
    if (!info) throw std::runtime_error("the demo form is not registered");
    TForm* form = info->create(nullptr);
    Application.SetMainForm(form);
    form->Show();
    for (int i = 0; i < frames; ++i) {
      // Four steps of 10 ms make the 40 ms between pictures, and messages are handled at each
      // step.
      for (int t = 0; t < 4; ++t) {
        Application.ProcessMessages();
        clock.Advance(10);
      }
      char name[64];
      std::snprintf(name, sizeof name, "/spritedemo-%02d.png", i);
      if (!Application.RenderForm(*form).SaveToPng(folder + name)) {
        std::fprintf(stderr, "spritedemo: cannot write %s%s\n", folder.c_str(), name);
        return 1;
      }
    }
    std::printf("%d frames written to %s\n", frames, folder.c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "spritedemo: %s\n", e.what());
    return 1;
  }
  plat::SetClock(nullptr);
  return 0;
}
