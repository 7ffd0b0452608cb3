// Form descriptions: parsed, built on a form and, at a screen's size, drawn.
#include "fuzz/fuzz.h"
#include "fuzz/support.h"
#include "platform/ui/application.h"
#include "platform/ui/formfile.h"
#include "platform/ui/forms.h"
#include "platform/ui/testing.h"

namespace fuzz {

int FormText(const uint8_t* data, size_t size) {
  TRun run;
  uitest::EnsureApplication();
  const std::string fileName = "forms/TForm_Fuzz.form";
  TFormNode root;
  try {
    root = ParseFormText(Text(data, size), fileName);
  } catch (const TFormError&) {
    return 0;
  }
  {
    TForm form(nullptr);
    try {
      BuildForm(form, root, fileName, THandlerTable());
    } catch (const TFormError&) {
    }
    // The descriptions are the program's own: sizes beyond a screen are
    // theirs to keep, not drawn here.
    if (form.Width() > 0 && form.Width() <= 2000 && form.Height() > 0 && form.Height() <= 2000)
      uitest::Render(form);
  }
  Application.FreeReleased();
  return 0;
}

}  // namespace fuzz
