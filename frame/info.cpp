/*
 * Shows one picture and, when sound is on, plays a tune that starts again after a successful end.
 * The constructor binds handlers and controls by name before it loads the form; FormCreate then
 * starts the player, MP_StartNotify keeps it going and FormClose closes it.
 */
#include "frame/info.h"

#include <exception>

#include "frame/haupt.h"
#include "frame/screens.h"
#include "state/global.h"

TForm_Info* Form_Info = nullptr;

TForm_Info::TForm_Info(TComponent* owner) : TForm(owner) {
  Handler("FormCreate", &TForm_Info::FormCreate);
  Handler("FormClose", &TForm_Info::FormClose);
  Handler("MP_StartNotify", &TForm_Info::MP_StartNotify);
  Field(p_Mannschaft, "p_Mannschaft");
  Field(I_I, "I_I");
  Field(Label3D20, "Label3D20");
  Field(MP_Start, "MP_Start");
  Field(pn, "pn");
  Field(Label3D2, "Label3D2");
  Field(Label3D3, "Label3D3");
  Field(Label3D4, "Label3D4");
  Field(Label3D11, "Label3D11");
  Field(fs, "fs");
  Form_Info = this;
  // Clears the global only while it still points here, so destroying an older form leaves a newer
  // one's pointer intact.
  OnDestroy = [this](TObject*) {
    if (Form_Info == this) Form_Info = nullptr;
  };
  LoadForm("TForm_Info");
}

void TForm_Info::FormCreate(TObject*) {
  TGlobal& g = *Global;
  g.LoadPicture(I_I->Picture, "DEUTSCHL", 1);
  // The picture is loaded before this test, so with sound off just the tune is left out.
  if (!g.SoundOn) return;
  try {
    if (MP_Start->Mode() == plat::TMPModes::Playing) MP_Start->Stop();
    MP_Start->Close();
    MP_Start->SetNotify(false);
    MP_Start->FileName = g.SndDir + "KAVO.MID";
    MP_Start->Open();
    MP_Start->Play();
  } catch (const std::exception&) {
    // No tune or no device: the screen stays silent.
  }
}

void TForm_Info::FormClose(TObject*, TCloseAction& action) {
  MP_Start->Close();
  action = caFree;
}

void TForm_Info::MP_StartNotify(TObject*) {
  // A notice with any other value ends the loop.
  if (MP_Start->NotifyValue() != plat::TMPNotifyValue::Successful) return;
  try {
    MP_Start->Play();
  } catch (const std::exception&) {
    // The device went away: the loop ends quietly.
  }
}

namespace {
const bool registered = [] {
  RegisterScreen(scInfo, "TForm_Info", [](TForm_Haupt&) -> TForm* { return new TForm_Info(nullptr); });
  RegisterFormClass({"TForm_Info", [](TComponent* o) -> TForm* { return new TForm_Info(o); }, true});
  return true;
}();
}  // namespace
