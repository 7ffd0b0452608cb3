/*
 * Lets the player choose coach, club and level, writing each choice straight into Global, while
 * club names and crests come from fresh_, which FormCreate fills first. An arrow press goes
 * through BB_VMouseDown, which notes the arrow's Tag, starts RepeatTimer and takes one step; the
 * timer repeats that step until the button is released or the end of the range is reached. START
 * builds the game from fresh_ and the two edit texts, LOAD reads the saved file into Global, and
 * both then go on through Form_Haupt->StartSeason, as EXIT does directly.
 */
#include "frame/auswahl.h"

#include <algorithm>
#include <exception>

#include "frame/haupt.h"
#include "frame/save.h"
#include "frame/screens.h"
#include "platform/core/error.h"
#include "platform/core/files.h"
#include "platform/core/text.h"
#include "platform/ui/application.h"
#include "platform/ui/dialogs.h"
#include "state/global.h"
#include "state/turn.h"

TForm_Auswahl* Form_Auswahl = nullptr;

namespace {

// Pads to two digits: crest 7 gives "WAPPEN07", crest 12 gives "WAPPEN12".
std::string CrestName(int crest) {
  std::string n = plat::IntToStr(crest);
  return "WAPPEN" + (n.size() < 2 ? "0" + n : n);
}

}  // namespace

TForm_Auswahl::TForm_Auswahl(TComponent* owner) : TForm(owner) {
  Handler("FormCreate", &TForm_Auswahl::FormCreate);
  Handler("FormClose", &TForm_Auswahl::FormClose);
  Handler("STClick", &TForm_Auswahl::STClick);
  Handler("SLClick", &TForm_Auswahl::SLClick);
  Handler("SSClick", &TForm_Auswahl::SSClick);
  Handler("BB_VMouseDown", &TForm_Auswahl::BB_VMouseDown);
  Handler("BB_VMouseUp", &TForm_Auswahl::BB_VMouseUp);
  Handler("TimerExpired", &TForm_Auswahl::TimerExpired);
  Handler("Timer_BlinkTimer", &TForm_Auswahl::Timer_BlinkTimer);
  Handler("MP_MusiNotify", &TForm_Auswahl::MP_MusiNotify);
  Field(P3D_Grass, "P3D_Grass");
  Field(p1, "p1");
  Field(I_Trainer, "I_Trainer");
  Field(I_Anim, "I_Anim");
  Field(P_Trainer_Ue, "P_Trainer_Ue");
  Field(BB_Tprev, "BB_Tprev");
  Field(BT, "BT");
  Field(BB_Tnext, "BB_Tnext");
  Field(ED_Trainer, "ED_Trainer");
  Field(p3, "p3");
  Field(I_Verein, "I_Verein");
  Field(P_Verein_Ue, "P_Verein_Ue");
  Field(BB_Vprev, "BB_Vprev");
  Field(BV, "BV");
  Field(BB_Vnext, "BB_Vnext");
  Field(P_Verein_ED, "P_Verein_ED");
  Field(ED_Verein, "ED_Verein");
  Field(p2, "p2");
  Field(I_Mannschaft, "I_Mannschaft");
  Field(P_Schw_Ue, "P_Schw_Ue");
  Field(BB_Mprev, "BB_Mprev");
  Field(BS, "BS");
  Field(BB_Mnext, "BB_Mnext");
  Field(PT, "PT");
  Field(P_Start, "P_Start");
  Field(ST, "ST");
  Field(P_Load, "P_Load");
  Field(SL, "SL");
  Field(I_Load, "I_Load");
  Field(P_Stop, "P_Stop");
  Field(SS, "SS");
  Field(MP_Start, "MP_Start");
  Field(MP_Musi, "MP_Musi");
  Field(MP_Auswahl, "MP_Auswahl");
  Field(RepeatTimer, "RepeatTimer");
  Field(Timer_Blink, "Timer_Blink");
  Field(fs, "fs");
  Form_Auswahl = this;
  // Captures nothing and looks the form up through Form_Auswahl, so a refresh that comes after the
  // form is gone does nothing.
  FrameHandlers().LoadAuswahlPictures = [] {
    if (Form_Auswahl) Form_Auswahl->LoadAuswahlPictures();
  };
  try {
    LoadForm("TForm_Auswahl");
  } catch (...) {
    // The destructor does not run for a constructor that throws, so the pointer has to be cleared
    // here.
    Form_Auswahl = nullptr;
    throw;
  }
}

TForm_Auswahl::~TForm_Auswahl() {
  if (Form_Auswahl == this) Form_Auswahl = nullptr;
}

// ---- creation and display -----------------------------------------------------------

void TForm_Auswahl::FormCreate(TObject*) {
  TGlobal& g = *Global;
  // Must come before LoadAuswahlPictures: ShowClub and ShowDifficulty read the club from this
  // table.
  fresh_ = g.NewGamePart();
  SetAuswahlCaptions();
  g.CoachFigure = 1;
  g.ClubNumber = 1;
  // Starts at level 2 where the settings allow it: a bound of 3 gives 2, a bound of 1 gives 1, and
  // a bound of 0 is still raised to 1.
  g.Difficulty = static_cast<int16_t>(std::min(2, std::max(1, LevelBound())));
  SetDifficultyMoney();
  // Figure and club both start at 1, so there is nothing to step back to yet.
  BB_Tprev->SetEnabled(false);
  BB_Vprev->SetEnabled(false);
  LoadAuswahlPictures();
  ShowCoachAnimation();
  if (g.SoundOn) {
    PlaySound(*MP_Start, "Groeltr7.wav");
    PlaySound(*MP_Musi, "KAVOB.MID");
  }
  SetActiveControl(ED_Trainer);
}

void TForm_Auswahl::FormClose(TObject*, TCloseAction& action) {
  // Both timers call back into this form, so they are stopped before it is given up with caFree.
  RepeatTimer->SetEnabled(false);
  Timer_Blink->SetEnabled(false);
  MP_Start->Close();
  MP_Musi->Close();
  action = caFree;
}

void TForm_Auswahl::SetAuswahlCaptions() {
  SS->SetCaption(LoadText(3));
  SL->SetCaption(LoadText(4));
  ST->SetCaption(LoadText(5));
  PT->SetCaption(LoadText(6));
  BS->SetCaption(LoadText(7));
  BT->SetCaption(LoadText(8));
  BV->SetCaption(plat::UpperCase(LoadText(9)));
}

void TForm_Auswahl::LoadAuswahlPictures() {
  Global->LoadPicture(P3D_Grass->Picture, "mililacs", 1);
  ShowCoachPicture();
  ShowClub();
  ShowDifficulty();
  Global->LoadPicture(I_Load->Picture, "DISK", 1);
}

void TForm_Auswahl::ShowCoachPicture() {
  // Figure 3 loads "MANAG3_1". The bitmap goes directly into the surface's background, and the
  // repaint is asked for separately.
  Global->LoadBitmap(I_Trainer->Background(), "MANAG" + plat::IntToStr(Global->CoachFigure) + "_1");
  I_Trainer->Invalidate();
}

void TForm_Auswahl::ShowClub() {
  const TTeamRecord& t = fresh_.Teams[Global->ClubNumber];
  Global->LoadPicture(I_Verein->Picture, CrestName(t.CrestNumber), 1);
  ED_Verein->SetText(t.Name);
}

// Also puts the table's name back into the club edit, as ShowClub does. A name typed there
// therefore reaches BuildNewGame only if it was entered after the last club or level step.
void TForm_Auswahl::ShowDifficulty() {
  Global->LoadPicture(I_Mannschaft->Picture, "MANNSCH" + plat::IntToStr(Global->Difficulty), 1);
  ED_Verein->SetText(fresh_.Teams[Global->ClubNumber].Name);
}

bool TForm_Auswahl::ShowCoachAnimation() {
  // The :: is needed, since the member of the same name hides the free function. The result tells
  // the coach arrows whether there is a strip to step.
  return ::ShowCoachAnimation(*I_Anim, *Timer_Blink, Global->CoachFigure, 1, CoachAnimation, true);
}

// Also called directly by the coach arrows, so that a new figure's strip takes its first step
// without waiting for the timer.
void TForm_Auswahl::Timer_BlinkTimer(TObject*) { CoachAnimationTick(*I_Anim, *Timer_Blink, CoachAnimation); }

void TForm_Auswahl::PlaySound(plat::TMediaPlayer& player, const std::string& file) {
  try {
    // The two players are reused, so whatever one still has open is stopped and closed before
    // FileName changes.
    if (player.Mode() == plat::TMPModes::Playing) player.Stop();
    player.Close();
    player.SetNotify(false);
    player.FileName = Global->SndDir + file;
    player.Open();
    player.Play();
  } catch (const std::exception&) {
    // The screen works without sound.
    player.Close();
  }
}

void TForm_Auswahl::MP_MusiNotify(TObject*) {
  // Music that ended normally starts again, which makes it loop; any other notification is
  // ignored.
  if (MP_Musi->NotifyValue() != plat::TMPNotifyValue::Successful) return;
  try {
    MP_Musi->Play();
  } catch (const std::exception&) {
    MP_Musi->Close();
  }
}

// MaxTeams 2 gives 2 and 5 gives 3. There is no lower limit here; FormCreate applies its own
// minimum of 1.
int TForm_Auswahl::LevelBound() const { return std::min<int>(Global->MaxTeams, 3); }

// Global->Difficulty must be set before this call, as SetDifficulty is given only the game state.
void TForm_Auswahl::SetDifficultyMoney() { SetDifficulty(*Global); }

// ---- arrows --------------------------------------------------------------------------

void TForm_Auswahl::BB_VMouseDown(TObject* sender, TMouseButton, TShiftState, int, int) {
  RepeatTimer->SetInterval(400);
  // The timer is started before the first step because that step may stop it. Stepping from club 2
  // to 1 ends the repeat; enabled afterwards, the timer would go on ticking at the end of the
  // range.
  RepeatTimer->SetEnabled(true);
  ArrowTag = static_cast<int16_t>(static_cast<TComponent*>(sender)->Tag);
  StepArrow();
}

void TForm_Auswahl::BB_VMouseUp(TObject*, TMouseButton, TShiftState, int, int) {
  RepeatTimer->SetEnabled(false);
  ED_Trainer->SetFocus();
}

void TForm_Auswahl::TimerExpired(TObject*) {
  RepeatTimer->SetInterval(400);
  try {
    StepArrow();
  } catch (...) {
    // Without this a step that fails, for instance on a picture, would raise its error again at
    // each tick.
    RepeatTimer->SetEnabled(false);
    throw;
  }
}

void TForm_Auswahl::StepArrow() {
  // Tags 1 and 2 step the club, 3 and 4 the coach, 5 and 6 the level; another Tag does nothing.
  switch (ArrowTag) {
    case 1: BB_VprevClick(this); break;
    case 2: BB_VnextClick(this); break;
    case 3: BB_TprevClick(this); break;
    case 4: BB_TnextClick(this); break;
    case 5: BB_MprevClick(this); break;
    case 6: BB_MnextClick(this); break;
    default: break;
  }
}

void TForm_Auswahl::StopRepeat() {
  RepeatTimer->SetEnabled(false);
  ED_Trainer->SetFocus();
}

void TForm_Auswahl::UpdateClubArrows() {
  int club = Global->ClubNumber;
  BB_Vprev->SetEnabled(club > 1);
  BB_Vnext->SetEnabled(club < 40);
  // Clubs run from 1 to 40. A step lands on either number only at the end of a run, so the repeat
  // stops there.
  if (club <= 1 || club >= 40) RepeatTimer->SetEnabled(false);
  ED_Trainer->SetFocus();
}

void TForm_Auswahl::BB_VprevClick(TObject*) {
  if (Global->ClubNumber <= 1) return;
  --Global->ClubNumber;
  ShowClub();
  UpdateClubArrows();
}

void TForm_Auswahl::BB_VnextClick(TObject*) {
  if (Global->ClubNumber >= 40) return;
  ++Global->ClubNumber;
  ShowClub();
  UpdateClubArrows();
}

void TForm_Auswahl::BB_TprevClick(TObject*) {
  TGlobal& g = *Global;
  if (g.CoachFigure > 1) {
    --g.CoachFigure;
    ShowCoachPicture();
    if (ShowCoachAnimation()) Timer_BlinkTimer(this);
    BB_Tnext->SetEnabled(true);
  }
  // Tested after the step as well: going from figure 2 to 1 switches this arrow off and ends the
  // repeat in the same call.
  if (g.CoachFigure <= 1) {
    BB_Tprev->SetEnabled(false);
    StopRepeat();
  }
}

void TForm_Auswahl::BB_TnextClick(TObject*) {
  TGlobal& g = *Global;
  if (g.CoachFigure < g.MaxManager) {
    ++g.CoachFigure;
    ShowCoachPicture();
    if (ShowCoachAnimation()) Timer_BlinkTimer(this);
    BB_Tprev->SetEnabled(true);
  }
  // The same end test against MaxManager. If that is 1, the first press changes no figure and only
  // switches the arrow off.
  if (g.CoachFigure >= g.MaxManager) {
    BB_Tnext->SetEnabled(false);
    StopRepeat();
  }
}

void TForm_Auswahl::BB_MprevClick(TObject*) {
  TGlobal& g = *Global;
  if (g.Difficulty > 1) {
    --g.Difficulty;
    ShowDifficulty();
    BB_Mnext->SetEnabled(true);
    // Follows the change of level, so the money is set for the new one.
    SetDifficultyMoney();
  }
  if (g.Difficulty <= 1) {
    BB_Mprev->SetEnabled(false);
    StopRepeat();
  }
}

void TForm_Auswahl::BB_MnextClick(TObject*) {
  TGlobal& g = *Global;
  if (g.Difficulty < LevelBound()) {
    ++g.Difficulty;
    ShowDifficulty();
    BB_Mprev->SetEnabled(true);
    SetDifficultyMoney();
  }
  // With a bound of 2 the screen already starts at the top level, and the first press only
  // switches the arrow off.
  if (g.Difficulty >= LevelBound()) {
    BB_Mnext->SetEnabled(false);
    StopRepeat();
  }
}

// ---- START, LOAD, EXIT ---------------------------------------------------------------

void TForm_Auswahl::BuildNewGame() { ::NewGame(*Global, fresh_, ED_Verein->Text(), ED_Trainer->Text()); }

void TForm_Auswahl::STClick(TObject*) {
  // Filled in before BuildNewGame, which reads the name from the edit.
  if (ED_Trainer->Text().empty()) ED_Trainer->SetText(kPhantomName);
  try {
    BuildNewGame();
  } catch (const std::exception& e) {
    // Nothing was taken: the screen stays for another try.
    Application.ShowException(e);
    return;
  }
  TGlobal& g = *Global;
  Form_Haupt->StartSeason(1);
  // Reached only once the new game is built, so a failed START keeps the old save. From
  // StartSeason on, only Global and Form_Haupt are used, no member of this form.
  DeleteFileSafe(g.DatPath("SAVE.DAT"));
  Form_Haupt->RefreshStatus();
}

void TForm_Auswahl::SLClick(TObject*) {
  TGlobal& g = *Global;
  std::string path = g.DatPath("SAVE.DAT");
  std::string error;
  // A save cut short after it was committed is finished first: the files are
  // then that save whole.
  const bool finished = RecoverSavedGame(g, &error);
  // Checked before the file is looked at, so a save that could not be completed is not loaded.
  if (!error.empty()) {
    ShowMessageBox("The last save was interrupted and cannot be completed (" + error + ").", "Zalvano");
    return;
  }
  if (!FileExists(path)) return;  // no saved game: nothing happens
  if (!g.ReadSaveFile(path, &error)) {
    ShowMessageBox(error, "Zalvano");
    return;
  }
  // Told only after the load has succeeded.
  if (finished)
    ShowMessageBox("The last save was interrupted while its files were replaced; it has been completed.",
                   "Zalvano");
  Form_Haupt->StartSeason(2);
}

// Choices already written into Global are not undone here.
void TForm_Auswahl::SSClick(TObject*) { Form_Haupt->StartSeason(0); }

// The constant exists so that the lambda runs at program start and registers the screen.
static const bool registered = [] {
  RegisterScreen(scAuswahl, "TForm_Auswahl",
                 [](TForm_Haupt&) -> TForm* { return new TForm_Auswahl(nullptr); });
  RegisterFormClass({"TForm_Auswahl", [](TComponent* o) { return new TForm_Auswahl(o); },
                     /*needsGame=*/true});
  return true;
}();
