// The game program: one running copy, the game state, the settings and the
// main frame, then the loop until the frame closes.
#include <exception>

#include "controls3d/lab3d.h"
#include "platform/core/paths.h"
#include "platform/ui/application.h"
#include "platform/ui/forms.h"
#include "platform/ui/instance.h"
#include "state/balance.h"
#include "state/global.h"

namespace {

// The main frame until its own screen exists: the frame's size, an MDI frame.
TForm* CreateMainFrame() {
  auto* frame = new TForm(nullptr);
  frame->Name = "Form_Haupt";
  frame->FormStyle = fsMDIForm;
  frame->Position = poScreenCenter;
  frame->SetFontStyle(fsBold);
  frame->SetClientSize(632, 453);
  return frame;
}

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
    Application.SetMainForm(CreateMainFrame());
  }
};

}  // namespace

int main() {
  plat::TInstanceLock lock;
  if (!lock.Acquire(plat::InstanceLockPath(plat::ProgramPath()))) return 0;
  Application.SetTitle("KAVO");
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
