/*
 * Fills the form reader's class table with one factory per standard control, so that a class name
 * can be turned into a new object.
 */
#include "platform/ui/standard.h"

#include "platform/ui/formfile.h"

namespace {

template <class T>
void Register(const char* name) {
  // The lambda captures nothing; T alone decides which constructor runs with the owner.
  RegisterComponentClass(name, [](TComponent* owner) { return new T(owner); });
}

}  // namespace

void RegisterStandardControls() {
  Register<TEdit>("TEdit");
  Register<TMemo>("TMemo");
  Register<TSpinEdit>("TSpinEdit");
  Register<TListBox>("TListBox");
  Register<THeader>("THeader");
  Register<TFolderChooser>("TFolderChooser");
  Register<TStringGrid>("TStringGrid");
  Register<TCheckBox>("TCheckBox");
  Register<TRadioButton>("TRadioButton");
  Register<TTabbedNotebook>("TTabbedNotebook");
  Register<TTabPage>("TTabPage");
  Register<TGauge>("TGauge");
  Register<TPopupMenu>("TPopupMenu");
  Register<TMenuItem>("TMenuItem");
}
