/*
 * Runs the main frame, which wires itself to its form description, opens and closes the child
 * screens and guards the buttons that lead to them. A screen button passes through ScreenRefused
 * where it has a guard, then OpenScreen, which closes the old form through SwitchChild and builds
 * the new one in CreateScreen while the cover hides the change. CurrentScreen holds the open
 * screen's number and screens_ the form pointers, and the two must be kept in step. Global has to
 * exist before the frame is constructed, because FormCreate uses it at once, and the frame deletes
 * it in FormDestroy. Cover clicks and the season button are handed on to hooks or to the functions
 * of frame/outcome.h.
 */
#include "frame/haupt.h"

#include <algorithm>

#include "frame/glyphs.h"
#include "frame/outcome.h"
#include "frame/status.h"
#include "platform/ui/application.h"
#include "state/balance.h"
#include "state/cup.h"
#include "state/global.h"
#include "state/training.h"
#include "state/turn.h"

TForm_Haupt* Form_Haupt = nullptr;
uint16_t CurrentScreen = 0;
std::string CoverMessage;
// While this is 0 the next FormActivate runs the opening sequence; FormCreate clears it, so a new
// start passes through that sequence again.
uint8_t FirstActivationDone = 0;
TFrameBounds LastFrameBounds;

TFrameHandlers& FrameHandlers() {
  static TFrameHandlers handlers;
  return handlers;
}

namespace {

// A refused press: the pressed 3D button goes up although its group keeps
// one button down.
void PutSenderUp(TObject* sender) {
  // A null sender or one of another class fails the cast and is left alone, which is why the
  // button handlers accept any sender.
  if (auto* b = dynamic_cast<TSpeedButton3D*>(sender)) b->ForceUp();
}

// The picture of that name, or a drawn stand-in while the picture is missing.
void LoadFrameGlyph(TCustomSpeedButton& b, const char* name) {
  Global->LoadGlyph(b.GetGlyph(), name);
  TBitmap drawn;
  if (b.GetGlyph().Empty() && StandInGlyph(name, drawn)) b.SetGlyph(drawn);
}

// Screens can free themselves, so a stored pointer may dangle. The pointer is looked up in the
// application's form list first, and Releasing() is called only once it has been found there;
// swapping the two tests could read freed memory.
bool FormAlive(TForm* f) {
  if (!f) return false;
  const auto& forms = Application.Forms();
  return std::find(forms.begin(), forms.end(), f) != forms.end() && !f->Releasing();
}

}  // namespace

TForm_Haupt::TForm_Haupt(TComponent* owner) : TForm(owner) {
  // Set before LoadForm, because FormCreate runs during the load and code it reaches may look for
  // the frame here. The handlers and fields below must be registered before the load for the same
  // reason.
  Form_Haupt = this;
  if (!Application.MainForm()) Application.SetMainForm(this);
  Handler("FormCreate", &TForm_Haupt::FormCreate);
  Handler("FormActivate", &TForm_Haupt::FormActivate);
  Handler("FormDestroy", &TForm_Haupt::FormDestroy);
  Handler("FormCloseQuery", &TForm_Haupt::FormCloseQuery);
  Handler("FormPaint", &TForm_Haupt::FormPaint);
  Handler("SB_MainClick", &TForm_Haupt::SB_MainClick);
  Handler("SB_TrainigClick", &TForm_Haupt::SB_TrainigClick);
  Handler("SB_SpielBallClick", &TForm_Haupt::SB_SpielBallClick);
  Handler("SB_EreignisClick", &TForm_Haupt::SB_EreignisClick);
  Handler("SB_SchreibtischClick", &TForm_Haupt::SB_SchreibtischClick);
  Handler("SB_StadionClick", &TForm_Haupt::SB_StadionClick);
  Handler("SB_InfoClick", &TForm_Haupt::SB_InfoClick);
  Handler("SB_ConfigClick", &TForm_Haupt::SB_ConfigClick);
  Handler("SB_SaveClick", &TForm_Haupt::SB_SaveClick);
  Handler("SB_NeustartClick", &TForm_Haupt::SB_NeustartClick);
  Handler("SB_EndeClick", &TForm_Haupt::SB_EndeClick);
  Handler("I_DeckblattClick", &TForm_Haupt::I_DeckblattClick);
  Handler("Timer1Timer", &TForm_Haupt::Timer1Timer);
  Handler("Timer_ColorTimer", &TForm_Haupt::Timer_ColorTimer);
  Handler("SB_InfoMouseDown", &TForm_Haupt::SB_InfoMouseDown);
  Field(P_Buttons, "P_Buttons");
  Field(SB_Ende, "SB_Ende");
  Field(Deckblatt, "Deckblatt");
  Field(I_Deckblatt, "I_Deckblatt");
  Field(MP_SON, "MP_SON");
  Field(Timer1, "Timer1");
  Field(P_Mainbuttons, "P_Mainbuttons");
  Field(SB_Main, "SB_Main");
  Field(SB_Training, "SB_Training");
  Field(SB_Spiel, "SB_Spiel");
  Field(SB_Ereignis, "SB_Ereignis");
  Field(SB_Schreibtisch, "SB_Schreibtisch");
  Field(SB_Stadion, "SB_Stadion");
  Field(SB_Neustart, "SB_Neustart");
  Field(SB_Save, "SB_Save");
  Field(SB_Config, "SB_Config");
  Field(SB_Info, "SB_Info");
  Field(fs, "fs");
  Field(Timer_Color, "Timer_Color");
  try {
    LoadForm("TForm_Haupt");
  } catch (...) {
    // A constructor that throws never gets its destructor run, so both global references to this
    // object are taken back by hand.
    Form_Haupt = nullptr;
    if (Application.MainForm() == this) Application.SetMainForm(nullptr);
    throw;
  }
}

TForm_Haupt::~TForm_Haupt() {
  // Free runs OnDestroy first; a plain delete must not skip it.
  FormDestroy(this);
  // FormDestroy may already have run through Free; a second pass does no harm because it nulls
  // each pointer it releases. Clearing the event keeps it from firing again during the base
  // class's destruction.
  OnDestroy = nullptr;
  if (Form_Haupt == this) Form_Haupt = nullptr;
}

// ---- life cycle ---------------------------------------------------------------------

void TForm_Haupt::FormCreate(TObject*) {
  if (Global->BmpPath.str() == "LO") Timer_Color->SetEnabled(true);
  SetFrameCaptions();
  FirstActivationDone = 0;
  ResetSeasonState();
  Global->LoadCalendar();
  InstallCupRounds(*Global, [](const std::string& text) { Application.MessageBox(text, Application.Title); });
  LoadFrameGlyph(*SB_Save, "DISK");
  LoadFrameGlyph(*SB_Info, "INFO");
  LoadFrameGlyph(*SB_Ende, "EXIT");
}

void TForm_Haupt::SetFrameCaptions() {
  TSpeedButton3D* screens[] = {SB_Main, SB_Training, SB_Spiel, SB_Ereignis, SB_Schreibtisch, SB_Stadion};
  // Captions are texts 11 to 16 in array order, so SB_Main gets 11 and SB_Stadion 16; reordering
  // the array swaps captions.
  for (int i = 0; i < 6; ++i) screens[i]->SetCaption(LoadText(11 + i));
  SB_Config->SetCaption(LoadText(17));
  SB_Ende->SetCaption(LoadText(18));
  SetSeasonButton(*this, TSeasonButton::EndOfSeason);
}

void TForm_Haupt::FormActivate(TObject*) {
  LastFrameBounds = {Left(), Top(), Width(), Height()};
  if (FirstActivationDone) return;
  // Sets FirstActivationDone before any screen is created, so an activation that arrives while the
  // new-game screen opens returns early instead of opening it twice.
  PrepareNewSeason();
  if (!FindScreen(scAuswahl)) {
    // Without a new-game screen the frame opens on its cover, which carries
    // the game's name, with the column shown.
    Deckblatt->SetCaption(LoadText(255));
    ShowCover();
    P_Buttons->Show();
    RefreshStatus();
    return;
  }
  ShowCover();
  CurrentScreen = scAuswahl;
  CreateScreen(scAuswahl);
  HideCover();
}

void TForm_Haupt::FormDestroy(TObject*) {
  if (Form_Status) {
    TForm_Status* s = Form_Status;
    // The global is cleared before the window is freed, so code running during its destruction
    // finds no open status window.
    Form_Status = nullptr;
    s->Free();
  }
  // Screens go before Global and Bilanzen, so their own closing code can still use the game state.
  for (TForm*& f : screens_) {
    if (FormAlive(f)) f->Free();
    f = nullptr;
  }
  if (Global) {
    Global->MatchDayList.Clear();
    delete Global;
    Global = nullptr;
  }
  if (Bilanzen) {
    delete Bilanzen;
    Bilanzen = nullptr;
  }
}

void TForm_Haupt::FormCloseQuery(TObject*, bool& canClose) {
  // The window's close box asks as the End button does; a second close
  // while the question is up is refused.
  if (exitConfirmed_) return;
  if (asking_) {
    canClose = false;
    return;
  }
  asking_ = true;
  canClose = AskQuestion(254);
  asking_ = false;
  // A yes is remembered: SB_EndeClick asks here and then calls Close, whose own query must pass
  // without asking a second time.
  exitConfirmed_ = canClose;
}

void TForm_Haupt::FormPaint(TObject*) {
  // The tick after a repaint compares unequal once.
  LastFrameBounds.Top -= 1;
}

void TForm_Haupt::Timer_ColorTimer(TObject*) {
  if (!ScreenForm(scAuswahl)) return;
  TFrameBounds now{Left(), Top(), Width(), Height()};
  if (now == LastFrameBounds) return;
  LastFrameBounds = now;
  // True colour needs no palette; the new-game screen may still reload.
  ++PaletteRefreshes;
  if (FrameHandlers().LoadAuswahlPictures) FrameHandlers().LoadAuswahlPictures();
}

// ---- season resets ------------------------------------------------------------------

void TForm_Haupt::ResetSeasonState() {
  ResetSeasonRecords(*Global);
  P_Buttons->Hide();
  SB_Schreibtisch->SetDown(true);
}

void TForm_Haupt::PrepareNewSeason() {
  ClearSeasonDays(*Global);
  P_Mainbuttons->SetEnabled(true);
  FirstActivationDone = 1;
}

// ---- screens ------------------------------------------------------------------------

TForm* TForm_Haupt::ScreenForm(int number) const {
  // Slot 0 of screens_ stays unused because 0 means no screen, so valid numbers run from 1 to
  // kScreenCount.
  if (number < 1 || number > kScreenCount) return nullptr;
  TForm* f = screens_[number];
  return FormAlive(f) ? f : nullptr;
}

void TForm_Haupt::ShowCover() {
  Deckblatt->Show();
  Deckblatt->BringToFront();
}

void TForm_Haupt::HideCover() { Deckblatt->Hide(); }

// Leaves the cover up and CurrentScreen unchanged; the caller must set the new number afterwards,
// as OpenScreen does and as the season button does with 0.
void TForm_Haupt::SwitchChild(int number) {
  ShowCover();
  if (CurrentScreen >= 1 && CurrentScreen <= kScreenCount && CurrentScreen != number) {
    if (TForm* f = ScreenForm(CurrentScreen)) {
      // Its OnClose frees it (after the running handler); one that does not is
      // released all the same, so no hidden screen stays behind.
      f->Close();
      if (!f->Releasing()) f->Release();
    }
    screens_[CurrentScreen] = nullptr;
  }
  RefreshStatus();
}

void TForm_Haupt::OpenScreen(int number, TObject* sender) {
  if (CurrentScreen == number) return;
  SwitchChild(number);
  if (!FindScreen(number)) {
    // An absent screen: the cover stays and nothing is open.
    CurrentScreen = 0;
    PutSenderUp(sender);
    return;
  }
  CreateScreen(number);
  CurrentScreen = static_cast<uint16_t>(number);
  HideCover();
}

void TForm_Haupt::CreateScreen(int number) {
  TForm* f = nullptr;
  try {
    // FindScreen's result is used unchecked, so callers must have made sure that the screen is
    // registered.
    f = FindScreen(number)->create(*this);
  } catch (...) {
    // No dead frame: nothing is open and the cover goes.
    CurrentScreen = 0;
    HideCover();
    throw;
  }
  // Stored before Show, so ScreenForm already finds the form while its show handlers run.
  screens_[number] = f;
  if (f) f->Show();
}

bool TForm_Haupt::ScreenRefused(int number) const {
  const TGlobal& g = *Global;
  // From 20 dismissal points on, the five screens listed below are closed to the player, while the
  // others stay reachable.
  bool dismissed = g.DismissalPoints >= 20;
  switch (number) {
    case scEreignis:
    case scSpiel:
      // The last calendar line is no longer playable: with 40 lines, index 38 passes and 39 is
      // refused. An empty calendar gives -1 as the limit, so index 0 is refused too.
      return dismissed || !CoverMessage.empty() ||
             static_cast<int>(g.MatchDayIndex) >= g.MatchDayList.Count() - 1;
    case scTraining:
    case scSchreibtisch:
    case scStadion:
      return dismissed;
    default:
      return false;
  }
}

void TForm_Haupt::SB_MainClick(TObject* sender) { OpenScreen(scMain, sender); }

void TForm_Haupt::SB_TrainigClick(TObject* sender) {
  if (ScreenRefused(scTraining)) return;
  OpenScreen(scTraining, sender);
}

void TForm_Haupt::SB_SpielBallClick(TObject* sender) {
  // Runs ahead of the guard, so the next fixture is loaded even when the press is then refused.
  Global->LoadNextFixture();
  if (ScreenRefused(scSpiel)) return PutSenderUp(sender);
  OpenScreen(scSpiel, sender);
}

void TForm_Haupt::SB_EreignisClick(TObject* sender) {
  if (ScreenRefused(scEreignis)) return PutSenderUp(sender);
  OpenScreen(scEreignis, sender);
}

void TForm_Haupt::SB_SchreibtischClick(TObject* sender) {
  if (ScreenRefused(scSchreibtisch)) return;
  OpenScreen(scSchreibtisch, sender);
}

void TForm_Haupt::SB_StadionClick(TObject* sender) {
  if (ScreenRefused(scStadion)) return PutSenderUp(sender);
  OpenScreen(scStadion, sender);
}

void TForm_Haupt::SB_InfoClick(TObject* sender) { OpenScreen(scInfo, sender); }

void TForm_Haupt::SB_ConfigClick(TObject* sender) { OpenScreen(scConfig, sender); }

// ---- handlers of other parts ----------------------------------------------------------

void TForm_Haupt::SB_SaveClick(TObject* sender) {
  if (FrameHandlers().SB_SaveClick) FrameHandlers().SB_SaveClick(sender);
}

void TForm_Haupt::SB_NeustartClick(TObject* sender) {
  SeasonButtonClicked(*this, sender);
}

void TForm_Haupt::I_DeckblattClick(TObject* sender) {
  // The hook replaces the frame's own cover logic entirely; CoverClicked runs only while it is
  // unset.
  if (FrameHandlers().I_DeckblattClick) FrameHandlers().I_DeckblattClick(sender);
  else CoverClicked(*this);
}

void TForm_Haupt::ShowMatchOutcome() {
  if (FrameHandlers().ShowMatchOutcome) FrameHandlers().ShowMatchOutcome();
  else ShowOutcomePicture(*this);
}

// The timer's tick counts as a cover click. CoverClicked switches the timer off, so an outcome
// picture left alone for its 5000 ms goes on by itself just once.
void TForm_Haupt::Timer1Timer(TObject*) { I_DeckblattClick(Timer1); }

void TForm_Haupt::SB_EndeClick(TObject*) {
  bool canClose = true;
  FormCloseQuery(this, canClose);
  if (canClose) Close();
}

TFrameHooks TForm_Haupt::EngineHooks() {
  TFrameHooks hooks;
  // The hooks capture this frame by pointer, so they must not be called after it has been
  // destroyed.
  hooks.SetMailFlag = [this](bool on) { MailFlag = on ? 1 : 0; };
  hooks.RefreshStatus = [this] { RefreshStatus(); };
  hooks.ReportError = [](const std::string& text) { Application.MessageBox(text, Application.Title); };
  return hooks;
}

