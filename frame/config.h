#pragma once
// The options screen (screen 9): the four media options and the ball speed.
// Every change goes into the game state and at once into [MORVANDE] of
// KAVO.INI. Opening the screen ticks the options that read as on, which
// writes them back (a "hi" becomes "HI"). An INI that cannot be written
// leaves the changes in the game state for this run and is reported once
// per opening of the screen.
//
// The colour option affects pictures loaded afterwards only; the frame's
// palette timer follows it at the frame's creation, and films need "HI" and
// the film option both.
#include "controls3d/lab3d.h"
#include "platform/ui/checks.h"
#include "platform/ui/forms.h"
#include "platform/ui/stdctrls.h"

class TForm_Config : public TForm {
 public:
  TPanel3D* P = nullptr;
  TSpeedButton3D* SpeedButton3D1 = nullptr;
  TShape* Shape1 = nullptr;
  TPanel* P2 = nullptr;
  TLabel* l1 = nullptr;
  TSpeedButton3D* sb = nullptr;
  TCheckBox* CB_Endbild = nullptr;
  TCheckBox* CB_AVI = nullptr;
  TCheckBox* CB_Sound = nullptr;
  TCheckBox* CB_Color = nullptr;
  TFormSizer* fs = nullptr;

  explicit TForm_Config(TComponent* owner = nullptr);

  void FormCreate(TObject* sender);
  void FormClose(TObject* sender, TCloseAction& action);
  void sbClick(TObject* sender);
  void CB_SoundClick(TObject* sender);
  void CB_ColorClick(TObject* sender);
  void CB_AVIClick(TObject* sender);
  void CB_EndbildClick(TObject* sender);
  // Ticks the boxes from the INI and takes the ball speed from it.
  void ReadConfigOptions();

 private:
  // Writes one key; a failure is reported (once) and the state keeps the change.
  void WriteOption(const char* key, const std::string& text);
  void WriteOption(const char* key, int value);
  bool reported_ = false;
};

extern TForm_Config* Form_Config;
