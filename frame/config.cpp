/*
 * Shows the options and applies each change at once, to Global and to the settings file, with no
 * step to confirm or cancel. FormCreate reads the file into the controls, and ticking a box there
 * runs the same click handler as the user's click, which carries the value on into Global. The
 * writes end in WriteOption, which reports a failure once per form and leaves the change in force.
 */
#include "frame/config.h"

#include <exception>

#include "frame/haupt.h"
#include "frame/screens.h"
#include "platform/core/ini.h"
#include "platform/core/posted.h"
#include "platform/ui/application.h"
#include "state/global.h"

TForm_Config* Form_Config = nullptr;

namespace {
// Reads and writes must use the same section, or a changed option would not be found again.
constexpr const char* kSection = "MORVANDE";
}  // namespace

TForm_Config::TForm_Config(TComponent* owner) : TForm(owner) {
  Handler("FormCreate", &TForm_Config::FormCreate);
  Handler("FormClose", &TForm_Config::FormClose);
  Handler("sbClick", &TForm_Config::sbClick);
  Handler("CB_SoundClick", &TForm_Config::CB_SoundClick);
  Handler("CB_ColorClick", &TForm_Config::CB_ColorClick);
  Handler("CB_AVIClick", &TForm_Config::CB_AVIClick);
  Handler("CB_EndbildClick", &TForm_Config::CB_EndbildClick);
  Field(P, "P");
  Field(SpeedButton3D1, "SpeedButton3D1");
  Field(Shape1, "Shape1");
  Field(P2, "P2");
  Field(l1, "l1");
  Field(sb, "sb");
  Field(CB_Endbild, "CB_Endbild");
  Field(CB_AVI, "CB_AVI");
  Field(CB_Sound, "CB_Sound");
  Field(CB_Color, "CB_Color");
  Field(fs, "fs");
  Form_Config = this;
  OnDestroy = [this](TObject*) {
    // Cleared only if it still points to this form, so a newer one is not lost.
    if (Form_Config == this) Form_Config = nullptr;
  };
  LoadForm("TForm_Config");
}

void TForm_Config::FormCreate(TObject*) {
  TGlobal& g = *Global;
  g.LoadPicture(P->Picture, "KAVO", 1);
  ReadConfigOptions();
  int speed = g.BallSpeed;
  // Relies on ReadConfigOptions having just set BallSpeed. Speeds 0 to 2 take texts 71 to 73;
  // anything else leaves the caption empty.
  sb->SetCaption(speed >= 0 && speed <= 2 ? LoadText(71 + speed) : std::string());
}

void TForm_Config::FormClose(TObject*, TCloseAction& action) { action = caFree; }

void TForm_Config::ReadConfigOptions() {
  TGlobal& g = *Global;
  bool endbild, avi, sound, color;
  std::string speed;
  {
    // The block ends the life of this file object before the boxes are set, since their handlers
    // open the same file to write.
    plat::TIniFile ini(g.RootDir + g.IniName);
    endbild = ini.ReadInteger(kSection, "ShowPic", 1) != 0;
    avi = ini.ReadInteger(kSection, "AVI", 1) != 0;
    sound = ini.ReadInteger(kSection, "samples", 1) != 0;
    color = ini.ReadString(kSection, "BMPPath", "LO") != "LO";
    speed = ini.ReadString(kSection, "Ablauf", LoadText(72));
  }
  // A box ticked here runs its handler, which writes the option back.
  CB_Endbild->SetChecked(endbild);
  CB_AVI->SetChecked(avi);
  CB_Sound->SetChecked(sound);
  CB_Color->SetChecked(color);
  // The speed is stored as its caption text, not as a number, so it is recognised by comparison; a
  // text matching neither 71 nor 72 counts as 2.
  g.BallSpeed = speed == LoadText(71) ? 0 : speed == LoadText(72) ? 1 : 2;
}

void TForm_Config::sbClick(TObject*) {
  TGlobal& g = *Global;
  // slow, medium, fast, then slow again; the caption shows the speed
  g.BallSpeed = static_cast<int16_t>(g.BallSpeed == 0 ? 1 : g.BallSpeed == 1 ? 2 : 0);
  sb->SetCaption(LoadText(71 + g.BallSpeed));
  WriteOption("Ablauf", LoadText(71 + g.BallSpeed));
}

void TForm_Config::CB_SoundClick(TObject*) {
  Global->SoundOn = CB_Sound->Checked();
  WriteOption("samples", CB_Sound->Checked() ? 1 : 0);
}

void TForm_Config::CB_ColorClick(TObject*) {
  // ReadConfigOptions takes any value but "LO" as ticked.
  Global->BmpPath = CB_Color->Checked() ? "HI" : "LO";
  WriteOption("BMPPath", Global->BmpPath.str());
}

void TForm_Config::CB_AVIClick(TObject*) {
  Global->AviOn = CB_AVI->Checked();
  WriteOption("AVI", CB_AVI->Checked() ? 1 : 0);
}

void TForm_Config::CB_EndbildClick(TObject*) {
  Global->ShowPic = CB_Endbild->Checked();
  WriteOption("ShowPic", CB_Endbild->Checked() ? 1 : 0);
}

void TForm_Config::WriteOption(const char* key, int value) { WriteOption(key, std::to_string(value)); }

void TForm_Config::WriteOption(const char* key, const std::string& text) {
  try {
    plat::TIniFile ini(Global->RootDir + Global->IniName);
    ini.WriteString(kSection, key, text);
  } catch (const std::exception& e) {
    // Several boxes may write while the form is being built, and one message is enough for them
    // all.
    if (reported_) return;
    reported_ = true;
    // Reported from the loop: the screen may still be being built.
    std::string message = std::string("The options could not be written to the settings file (") +
                          e.what() + "). The changes apply for now only.";
    // The message is captured by value because the call runs after this function has returned.
    plat::PostToLoop([message] { Application.MessageBox(message, LoadText(255)); });
  }
}

namespace {
const bool registered = [] {
  RegisterScreen(scConfig, "TForm_Config", [](TForm_Haupt&) -> TForm* { return new TForm_Config(nullptr); });
  RegisterFormClass({"TForm_Config", [](TComponent* o) -> TForm* { return new TForm_Config(o); }, true});
  return true;
}();
}  // namespace
