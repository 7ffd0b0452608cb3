#pragma once
// The credits screen (screen 5): the team picture, the title and the names,
// while KAVO.MID plays in a loop when sound is on.
#include "controls3d/lab3d.h"
#include "platform/media/media_player.h"
#include "platform/ui/forms.h"
#include "platform/ui/stdctrls.h"

class TForm_Info : public TForm {
 public:
  TPanel* p_Mannschaft = nullptr;
  TImage* I_I = nullptr;
  TLabel3D* Label3D20 = nullptr;
  plat::TMediaPlayer* MP_Start = nullptr;
  TPanel3D* pn = nullptr;
  TLabel3D* Label3D2 = nullptr;
  TLabel3D* Label3D3 = nullptr;
  TLabel3D* Label3D4 = nullptr;
  TLabel3D* Label3D11 = nullptr;
  TFormSizer* fs = nullptr;

  explicit TForm_Info(TComponent* owner = nullptr);

  void FormCreate(TObject* sender);
  void FormClose(TObject* sender, TCloseAction& action);
  // Plays the tune again after a successful end.
  void MP_StartNotify(TObject* sender);
};

extern TForm_Info* Form_Info;
