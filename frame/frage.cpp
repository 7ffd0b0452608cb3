/*
 * Asks a yes/no question in a modal dialog and returns the answer as a bool. AskFrage creates the
 * form, sets the question and waits in ShowModal until a button or key handler sets ModalResult.
 * The form frees itself on closing, so callers neither delete it nor use the pointer afterwards.
 */
#include "frame/frage.h"

#include "frame/haupt.h"
#include "platform/ui/application.h"
#include "state/global.h"

TForm_Frage* Form_Frage = nullptr;

TForm_Frage::TForm_Frage(TComponent* owner) : TForm(owner) {
  Handler("FormCreate", &TForm_Frage::FormCreate);
  Handler("FormClose", &TForm_Frage::FormClose);
  Handler("FormDestroy", &TForm_Frage::FormDestroy);
  Handler("FormKeyDown", &TForm_Frage::FormKeyDown);
  Handler("SBOKClick", &TForm_Frage::SBOKClick);
  Handler("SBCancelClick", &TForm_Frage::SBCancelClick);
  Field(P, "P");
  Field(PS, "PS");
  Field(SBOK, "SBOK");
  Field(SBCancel, "SBCancel");
  LoadForm("TForm_Frage");
}

void TForm_Frage::FormCreate(TObject*) {
  if (Global) Global->LoadPicture(P->Picture, "KAVO", 1);
  SBOK->SetCaption(LoadText(251));
  SBCancel->SetCaption(LoadText(252));
}

void TForm_Frage::FormClose(TObject*, TCloseAction& action) { action = caFree; }

void TForm_Frage::FormDestroy(TObject*) {
  // Leaves the pointer alone when another dialog has replaced this one in it.
  if (Form_Frage == this) Form_Frage = nullptr;
}

void TForm_Frage::FormKeyDown(TObject*, int& key, TShiftState) {
  if (key == VK_RETURN) {
    ModalResult = mrOk;
    // Setting the key to 0 marks it as handled, so the focused control does not act on it as well.
    key = 0;
  } else if (key == VK_ESCAPE) {
    ModalResult = mrCancel;
    key = 0;
  }
}

void TForm_Frage::SBOKClick(TObject*) { ModalResult = mrOk; }

void TForm_Frage::SBCancelClick(TObject*) { ModalResult = mrCancel; }

// Separate from the constructor, which loads the form without a question; the panel exists only
// once that has run.
void SetQuestionText(TForm_Frage& dialog, int textNumber) { dialog.PS->SetCaption(LoadText(textNumber)); }

bool AskFrage(int textNumber) {
  Form_Frage = new TForm_Frage(nullptr);
  SetQuestionText(*Form_Frage, textNumber);
  // Only OK answers yes; a dialog closed any other way leaves things as they were.
  return Form_Frage->ShowModal() == mrOk;
}

namespace {
const bool registered = [] {
  RegisterFormClass({"TForm_Frage", [](TComponent* o) -> TForm* { return new TForm_Frage(o); }, true});
  return true;
}();
}  // namespace
