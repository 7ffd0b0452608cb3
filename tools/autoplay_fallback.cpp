// FALLBACK while the game has no match screen: the match day through the
// frame's kick-off path alone. The frame's SB_SpielClick runs the season
// engine's set-up, which simulates every fixture of the date including the
// club's; full time then takes the club's result from it and closes the day
// in the match screen's order. Used only when screen 4 is not registered;
// every day played this way is marked "fallback" in the tool's output.
#include <algorithm>
#include <string>

#include "frame/haupt.h"
#include "platform/core/text.h"
#include "state/balance.h"
#include "state/cup.h"
#include "state/global.h"
#include "state/league.h"
#include "state/matchday.h"
#include "state/sponsors.h"
#include "state/training.h"

namespace autoplay {

namespace {

// The club's goals and the opponent's from the simulated pairing.
bool ClubResult(TGlobal& g, int& own, int& other) {
  auto take = [&](const TFixture& f) {
    std::string r = f.Result.str();
    int32_t h, a;
    if (!plat::TryStrToInt(CommaField(r, 1, " : "), h) || !plat::TryStrToInt(CommaField(r, 2, " : "), a))
      return false;
    bool home = f.Home == g.ClubName.str();
    own = home ? h : a;
    other = home ? a : h;
    g.OpponentName = home ? f.Away : f.Home;
    g.ResultText = r;
    return true;
  };
  const std::string club = g.ClubName.str();
  if (g.Cup.CupDay) {
    for (int p = 1; p <= std::min<int>(g.Cup.PairCount, 16); ++p) {
      const TFixture& f = g.Cup.Pairings[p];
      if (f.Home == club || f.Away == club) return take(f);
    }
    return false;
  }
  for (const TFixture& f : g.Fixtures)
    if (f.Home == club || f.Away == club) return take(f);
  return false;
}

}  // namespace

void FallbackMatchDay(TForm_Haupt& frame) {
  TGlobal& g = *Global;
  const bool cup = g.Cup.CupDay != 0;
  frame.SB_SpielClick(&frame);

  int own = 0, other = 0;
  bool played = ClubResult(g, own, other);
  g.Cup.RoundPlayed = cup ? 1 : 0;
  if (cup && g.Cup.Valid) g.Cup.Valid = g.Cup.ClubOut == 0 ? 1 : 0;
  if (played) {
    int old = g.Motivation;
    if (own > other) g.Motivation += 4, g.LastResult = 1;
    else if (own < other) g.Motivation -= 4, g.LastResult = -1;
    else {
      g.LastResult = 0;
      if (g.Motivation >= 70) g.Motivation -= 2;
      else if (g.Motivation <= 50) g.Motivation += 2;
    }
    g.LastMatchWon = g.LastResult == 1 ? 1 : 0;
    g.Motivation = static_cast<int16_t>(std::clamp<int>(g.Motivation, 0, 100));
    ApplyTrainingToPlayers(g, g.Motivation - old, 0, 0);
    UpdateTeamAfterMatch(g, g.ClubName.str(), own, other);
    UpdateTeamAfterMatch(g, g.OpponentName.str(), other, own);
  }
  if (g.HomeAway == 1 && !cup) g.AttendanceFlag = 0;
  FinishMatchDay(g, *Bilanzen, frame.EngineHooks());
  ExpireBoardContracts(g);
  g.AdvancePlayerWeek();
  if (g.DismissalPoints >= 20) {
    g.FiredForDebt = g.Cash < -2000000 ? 1 : 0;
    g.CoachOut = 1;
    frame.I_DeckblattClick(&frame);
  } else {
    if (g.ShowPic || (cup && g.LastResult == 1) || g.MatchDay == 38) frame.ShowMatchOutcome();
    AdvanceCupIfFinished(g);
    g.RefereeDrawn = 0;
  }
  g.MatchDayIndex = static_cast<uint8_t>(g.MatchDayIndex + 1);
  g.LoadNextFixture();
  g.PracticeMatchAllowed = 1;
  frame.RefreshStatus();
}

}  // namespace autoplay
