#include "frame/haupt.h"
#include "frame/status.h"

void RegisterFrameForms() {
  RegisterFormClass({"TForm_Haupt", [](TComponent* o) -> TForm* { return new TForm_Haupt(o); }, true});
  RegisterFormClass({"TForm_Status", [](TComponent* o) -> TForm* { return new TForm_Status(o); }, true});
}

// Lets formshot show them: build/tools/formshot TForm_Haupt frame.png
namespace {
const bool registered = (RegisterFrameForms(), true);
}  // namespace
