// The game program: one running copy, the game state, the settings and the
// main frame, then the loop until the frame closes.
#include <cstdlib>
#include <exception>

#include "frame/haupt.h"
#include "platform/core/paths.h"
#include "platform/ui/application.h"
#include "platform/ui/forms.h"
#include "platform/ui/instance.h"
#include "state/balance.h"
#include "state/global.h"

namespace {

// The start form: never shown; its creation builds what the game keeps for
// the whole run and the main frame, then it closes.
class TStart : public TForm {
 public:
  TStart() : TForm(nullptr) {
    Name = "Start";
    SetBorderStyle(bsNone);
    FormCreate();
  }

 private:
  void FormCreate() {
    if (!Global) Global = new TGlobal;
    if (!Bilanzen) Bilanzen = new TBilanzen(*Global);
    Global->LoadSettings();
    // The main frame becomes the main form; its FormCreate reads the calendar.
    Application.SetMainForm(new TForm_Haupt(nullptr));
  }
};

}  // namespace

int main() {
  plat::TInstanceLock lock;
  if (!lock.Acquire(plat::InstanceLockPath(plat::ProgramPath()))) return 0;
  // The product's name titles the window and every message box.
  Application.SetTitle(LoadText(255));
  // A termination signal ends the program at once instead of asking the
  // exit question of the frame's close.
  setenv("SDL_NO_SIGNAL_HANDLERS", "1", 0);
  try {
    Application.Initialize();
    (new TStart)->Free();
    Application.Run();
  } catch (const std::exception& e) {
    Application.FatalError(e.what());
    return 1;
  }
  return 0;
}
