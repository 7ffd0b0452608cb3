#pragma once
// The question dialog: a yes/no question by text number, shown modally.
// Create it, set the question with SetQuestionText, ShowModal, act on 1 (OK);
// it frees itself when it closes. Enter answers OK, Esc Cancel.
#include "controls3d/lab3d.h"
#include "platform/ui/forms.h"

class TForm_Frage : public TForm {
 public:
  TPanel3D* P = nullptr;
  TPanel3D* PS = nullptr;
  TSpeedButton3D* SBOK = nullptr;
  TSpeedButton3D* SBCancel = nullptr;

  explicit TForm_Frage(TComponent* owner = nullptr);

  void FormCreate(TObject* sender);
  void FormClose(TObject* sender, TCloseAction& action);
  void FormDestroy(TObject* sender);
  void FormKeyDown(TObject* sender, int& key, TShiftState shift);
  void SBOKClick(TObject* sender);
  void SBCancelClick(TObject* sender);
};

// The open question dialog, or null.
extern TForm_Frage* Form_Frage;

// The question panel shows the text of that number.
void SetQuestionText(TForm_Frage& dialog, int textNumber);

// Asks the question of that text number in a new dialog; true on OK (result 1).
bool AskFrage(int textNumber);
