#pragma once
// The status window: the labels of STAT.DAT beside six values of the game
// (match day, position, cash, formation, players, training units) and a MAIL
// button while an event message waits. The right button on SB_Info opens
// and closes it; RefreshStatus refills it.
#include "controls3d/lab3d.h"
#include "platform/ui/edit.h"
#include "platform/ui/forms.h"
#include "platform/ui/lists.h"
#include "platform/ui/stdctrls.h"

class TForm_Status : public TForm {
 public:
  TSpeedButton3D* sb = nullptr;
  TPanel* P = nullptr;
  TMemo* M1 = nullptr;
  TListBox* M2 = nullptr;
  TFormSizer* fs = nullptr;

  // Builds the window from its description; FormCreate fills it.
  explicit TForm_Status(TComponent* owner = nullptr);

  void FormCreate(TObject* sender);
  void FormClose(TObject* sender, TCloseAction& action);
  void sbClick(TObject* sender);
  // Labels from STAT.DAT, the six values, the MAIL button and the height.
  void Fill();
};
