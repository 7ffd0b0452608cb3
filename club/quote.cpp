#include "club/quote.h"

#include "platform/core/random.h"
#include "platform/core/text.h"
#include "state/global.h"

namespace {

constexpr int kDivisionTeams = 20;

int StrengthOf(const TGlobal& g, std::string_view name) {
  if (g.ClubName == name) return g.TeamStrength;
  for (int i = 1; i <= kDivisionTeams; ++i)
    if (g.Teams[i].Name == name) return g.Teams[i].Strength;
  return g.Teams[kDivisionTeams].Strength;
}

int Goals(int strength, int tries, int range) {
  int goals = 0;
  for (int t = 0; t < tries; ++t)
    if (strength - goals * 15 >= plat::Random(range)) ++goals;
  return goals;
}

}  // namespace

std::string PredictResult(TGlobal& g, std::string_view home, std::string_view away, int& h,
                          int& a) {
  const bool clubHome = g.ClubName == home;
  const bool clubAway = g.ClubName == away;
  const int homeStrength = StrengthOf(g, home);
  const int awayStrength = StrengthOf(g, away);

  int tries = 6;
  if (clubHome) {
    tries += g.FormationBonus;
    g.OwnPower = plat::Wrap16(tries);
    g.OpponentPower = 5;
  }
  h = Goals(homeStrength, tries, 140);

  tries = 5;
  if (clubAway) {
    tries += g.FormationBonus;
    g.OwnPower = plat::Wrap16(tries);
    g.OpponentPower = 6;
  }
  a = Goals(awayStrength, tries, 200);

  if (h == a) {
    if (plat::Random(2) == 0) ++h;
    else ++a;
  }
  return plat::IntToStr(h) + " : " + plat::IntToStr(a);
}

int16_t ResultTendency(const TGlobal& g, std::string_view home, int h, int a) {
  const bool clubHome = g.ClubName == home;
  const int own = clubHome ? h : a;
  const int other = clubHome ? a : h;
  if (own > other) return 1;
  if (own < other) return 3;
  return 2;
}

void UpdateBetQuote(TGlobal& g) {
  if (g.PredictionDay == g.MatchDay) {
    // The day's quote stays; a request marker must not stay in its place.
    if (g.QuoteHome == -1) g.QuoteHome = 20;
    return;
  }
  TFixture pairing{};
  if (!g.FindFixture(pairing)) {
    pairing.Home = "";
    pairing.Away = "";
  }
  const std::string home = pairing.Home.str();
  const std::string away = pairing.Away.str();
  g.PredictionDay = g.MatchDay;
  int h = 0, a = 0;
  g.PredictedResult = PredictResult(g, home, away, h, a);
  g.Tendency = ResultTendency(g, home, h, a);
  // The quote pays for the club winning, whichever side it plays on.
  const bool clubHome = g.ClubName == home;
  const int own = clubHome ? h : a;
  const int other = clubHome ? a : h;
  g.QuoteHome = 20;
  g.QuoteAway = plat::Wrap16(20 - 2 * own + 3 * other);
}
