// The match screen's half time and full time: the cheerleaders, the result
// bookkeeping and the season engine's close of the match day.
#include <algorithm>
#include <exception>

#include "frame/haupt.h"
#include "match/screen/spiel.h"
#include "state/balance.h"
#include "state/global.h"
#include "state/training.h"

namespace {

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

void TForm_Spiel::RecordMatchResult() {
  TGlobal& g = *Global;
  const std::string club = g.ClubName.str(), opponent = g.OpponentName.str();
  int cg = engine_.ClubGoals, og = engine_.OpponentGoals;
  bool home = g.HomeAway == 1;
  std::string stored = StoredResult(home ? cg : og, home ? og : cg);
  if (g.Cup.CupDay) {
    if (g.Cup.Valid) {
      TCupRecord& cup = g.Cup;
      cup.Valid = cup.ClubOut == 0 ? 1 : 0;
      int n = std::min<int>(cup.PairCount, 16);
      if (cg > og && cup.ClubOut) {
        for (int i = 1; i <= n; ++i)
          if (cup.Winners[i] == opponent) cup.Winners[i] = club;
        cup.Valid = 1;
      }
      if (cg < og && !cup.ClubOut) {
        for (int i = 1; i <= n; ++i)
          if (cup.Winners[i] == club) cup.Winners[i] = opponent;
        cup.Valid = 0;
      }
      for (int i = 1; i <= n; ++i)
        if (cup.Pairings[i].Home == club || cup.Pairings[i].Away == club) cup.Pairings[i].Result = stored;
    }
  } else {
    for (TFixture& f : g.Fixtures)
      if (f.Home == club || f.Away == club) f.Result = stored;
  }
  int oldM = g.Motivation, oldT = g.Technique, oldC = g.Condition;
  if (cg > og) {
    g.Motivation += 4;
    g.LastResult = 1;
  } else if (cg < og) {
    g.Motivation -= 4;
    g.LastResult = -1;
  } else {
    g.LastResult = 0;
    if (g.Motivation >= 70)
      g.Motivation -= 2;
    else if (g.Motivation <= 50)
      g.Motivation += 2;
  }
  // The crowd sound of the next screens follows this result.
  g.LastMatchWon = g.LastResult == 1 ? 1 : 0;
  g.ResultText = stored;
  g.Motivation = static_cast<int16_t>(std::clamp<int>(g.Motivation, 0, 100));
  ApplyTrainingToPlayers(g, g.Motivation - oldM, g.Technique - oldT, g.Condition - oldC);
}

void TForm_Spiel::FullTime() { FullTimeSteps(); }

void TForm_Spiel::FullTimeSteps() {
  TGlobal& g = *Global;
  TMatchDayCalls& calls = MatchDayCalls();
  SyncTimers();
  LHZ->SetCaption("");
  std::string failure;
  bool cupDate = g.Cup.CupDay != 0;
  try {
    g.Cup.RoundPlayed = cupDate ? 1 : 0;
    engine_.ShowScore();
    RecordMatchResult();
    calls.UpdateTeamAfterMatch(g, g.ClubName.str(), engine_.ClubGoals, engine_.OpponentGoals);
    calls.UpdateTeamAfterMatch(g, g.OpponentName.str(), engine_.OpponentGoals, engine_.ClubGoals);
    // A sold-out flag ends with the home league match that used it, before
    // the day's events may set it for the next one.
    if (g.HomeAway == 1 && !cupDate) g.AttendanceFlag = 0;
    if (Bilanzen) calls.FinishMatchDay(g, *Bilanzen);
    calls.ExpireBoardContracts(g);
    for (int i = 1; i <= 106; ++i) {
      TPlayerStatus& s = g.PlayerStats[i];
      if (s.Yellows >= 5 && s.RedBan == 0 && s.MatchYellow) {
        if (g.Players[i].InLineup) g.PlayerCount -= 1;  // counted off once
        g.Players[i].InLineup = 0;
        s.Suspension = 2;
      }
    }
    calls.AdvancePlayerWeek(g);
  } catch (const std::exception& e) {
    failure = e.what();
  }
  SB_W->SetEnabled(false);
  P_Spiel->Show();
  GS->Hide();
  SB_Spiel->SetCaption("1" + HalfCaptionTail);
  P_Spiel->SetEnabled(false);
  EnableMainButtons(true);
  try {
    if (g.DismissalPoints >= 20) {
      if (g.Cash < -2000000) g.FiredForDebt = 1;
      g.CoachOut = 1;
      if (Form_Haupt) Form_Haupt->I_DeckblattClick(this);
      P_Spiel->SetEnabled(false);
    } else {
      if (g.ShowPic || (cupDate && g.LastResult == 1) || g.MatchDay == 38) {
        PlayResultSound();
        if (Form_Haupt) Form_Haupt->ShowMatchOutcome();
      }
      calls.AdvanceCupIfFinished(g);
      DisableKickOffAtSeasonEnd();
      g.RefereeDrawn = 0;
      engine_.PlaceBall(194, 51);
      engine_.BallLane = 0;
    }
  } catch (const std::exception& e) {
    if (failure.empty()) failure = e.what();
  }
  try {
    g.MatchDayIndex = static_cast<uint8_t>(g.MatchDayIndex + 1);
    calls.LoadNextFixture(g);
  } catch (const std::exception& e) {
    if (failure.empty()) failure = e.what();
  }
  g.PracticeMatchAllowed = 1;
  // The table and the calendar moved on: the positions beside the crests and
  // the frame's caption show the day that comes next.
  if (!cupDate) ShowTablePositions();
  if (Form_Haupt) Form_Haupt->RefreshStatus();
  SyncTimers();
  if (!failure.empty()) report(failure);
}
