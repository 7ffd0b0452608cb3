// The match screen's half time and full time: the cheerleaders, the result
// bookkeeping and the season engine's close of the match day.
#include <algorithm>
#include <exception>

#include "frame/haupt.h"
#include "match/screen/spiel.h"
#include "state/balance.h"
#include "state/global.h"
#include "state/training.h"
#include "state/turn.h"

namespace {

// Gives 0 without a hired group and for a stored choice outside 0 to 3, so only the names CHEER0
// to CHEER3 can arise.
int CheerGroup(const TGlobal& g) {
  int n = g.Cheerleaders.Hired ? static_cast<int>(g.Cheerleaders.Choice) : 0;
  return n >= 0 && n <= 3 ? n : 0;
}

}  // namespace

// ---- half time -----------------------------------------------------------------------

void TForm_Spiel::HalfTime() { HalfTimeView(); }

void TForm_Spiel::HalfTimeView() {
  TGlobal& g = *Global;
  SyncTimers();
  P_Spiel->Show();
  GS->Hide();
  SB_Spiel->SetCaption("2" + HalfCaptionTail);
  engine_.PlaceBall(194, 51);
  engine_.BallLane = 0;
  if (g.BmpPath.str() == "HI" && g.AviOn) showHalfTimeFilm();
  // Covers both cases without a film: the option is off, or opening it failed. Kick-off resets
  // filmPlaying_, so no earlier film counts here.
  if (!filmPlaying_)
    g.LoadPicture(IR->Picture, "CHEER" + std::to_string(CheerGroup(g)) + "S", 1);
}

void TForm_Spiel::showHalfTimeFilm() {
  const TGlobal& g = *Global;
  filmPlaying_ = false;
  try {
    if (MP_Cheer->Mode() == plat::TMPModes::Playing) MP_Cheer->Stop();
    MP_Cheer->Close();
    P_C->Show();
    MP_Cheer->SetDisplay(P_C);
    MP_Cheer->FileName = g.AviDir + "CHEER" + std::to_string(CheerGroup(g)) + "SM.AVI";
    MP_Cheer->Open();
    MP_Cheer->Play();
    // Set only after Play has returned, so a failure at any earlier step leads to the still
    // picture.
    filmPlaying_ = true;
  } catch (const std::exception&) {
    // No film: the picture is shown instead.
    MP_Cheer->Close();
    P_C->Hide();
  }
}

// ---- full time -----------------------------------------------------------------------

void TForm_Spiel::PlayResultSound() {
  int r = Global->LastResult;
  PlayScreenSound(r == 1 ? "GROELTR7" : r == -1 ? "BUUHPF2" : "GROELCH1");
}

void TForm_Spiel::FullTime() { FullTimeSteps(); }

void TForm_Spiel::FullTimeSteps() {
  TGlobal& g = *Global;
  const TMatchDayCalls& calls = MatchDayCalls();
  SyncTimers();
  LHZ->SetCaption("");
  // Read before the season calls below, which can move the game on to another date.
  const bool cupDate = g.Cup.CupDay != 0;
  engine_.ShowScore();
  // The leading :: is needed; without it the name would find this form's own FullTime.
  const TFullTime ft = ::FullTime(g, Bilanzen, engine_.ClubGoals, engine_.OpponentGoals,
                                Form_Haupt ? Form_Haupt->EngineHooks() : TFrameHooks{}, calls);
  // The first failure is kept and later ones fill it only when empty. It is reported at the very
  // end, when the screen is consistent again.
  std::string failure = ft.Failure;
  SB_W->SetEnabled(false);
  P_Spiel->Show();
  GS->Hide();
  SB_Spiel->SetCaption("1" + HalfCaptionTail);
  P_Spiel->SetEnabled(false);
  EnableMainButtons(true);
  bool dayGoesOn = !ft.CoachOut;
  try {
    if (ft.CoachOut) {
      if (Form_Haupt) Form_Haupt->I_DeckblattClick(this);
      P_Spiel->SetEnabled(false);
    } else if (ft.OutcomeDue) {
      PlayResultSound();
      if (Form_Haupt) Form_Haupt->ShowMatchOutcome();
    }
  } catch (const std::exception& e) {
    if (failure.empty()) failure = e.what();
    // If the outcome cannot be shown, the day does not go on, just as after a coach's dismissal.
    dayGoesOn = false;
  }
  // Called in every case; dayGoesOn tells it whether the day may proceed.
  const TDayClosed closed = CloseMatchDay(g, dayGoesOn, calls);
  if (failure.empty()) failure = closed.Failure;
  if (closed.SeasonPlayed) P_Spiel->SetEnabled(false);
  if (dayGoesOn) {
    engine_.PlaceBall(194, 51);
    engine_.BallLane = 0;
  }
  // The table and the calendar moved on: the positions beside the crests and
  // the frame's caption show the day that comes next.
  if (!cupDate) ShowTablePositions();
  if (Form_Haupt) Form_Haupt->RefreshStatus();
  SyncTimers();
  if (!failure.empty()) report(failure);
}
