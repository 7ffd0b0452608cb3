// The installer program: the wizard window until it closes.
#include <exception>

#include "platform/ui/application.h"
#include "setup/install_files.h"
#include "setup/instmain.h"

// Runs the wizard as main form until its window closes; a standard exception from start-up or the
// message loop is shown and gives exit code 1.
int main() {
  Application.SetTitle(inst::LoadInstallText(4));
  try {
    Application.Initialize();
    auto* form = new inst::TForm_Install(nullptr);
    Application.SetMainForm(form);
    form->Show();
    Application.Run();
  } catch (const std::exception& e) {
    Application.FatalError(e.what());
    return 1;
  }
  return 0;
}
