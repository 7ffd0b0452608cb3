// The CD launcher program.
#include <exception>

#include "platform/ui/application.h"
#include "setup/foyer.h"

int main() {
  Application.SetTitle("Zalvano");
  try {
    Application.Initialize();
    // No owner is given and nothing here deletes the form; its FormClose asks for that with caFree
    // on closing.
    auto* form = new TLobby(nullptr);
    Application.SetMainForm(form);
    form->Show();
    Application.Run();
  } catch (const std::exception& e) {
    Application.FatalError(e.what());
    return 1;
  }
  return 0;
}
