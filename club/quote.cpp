/*
 * Rolls a predicted result for the club's next pairing and turns it into a betting quote.
 * UpdateBetQuote drives the rest and stores the prediction under the match day, so repeated calls
 * on one day keep the same result. The state is held in the global game object, and QuoteHome
 * above 0 marks a quote as valid.
 */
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
  // A name found nowhere gets the strength of the last team in the table.
  return g.Teams[kDivisionTeams].Strength;
}

int Goals(int strength, int tries, int range) {
  int goals = 0;
  // Each goal lowers the strength for the remaining tries by 15: a side of 70 is compared as 40
  // after two goals.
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
    // The powers record the number of tries: the club's own with its formation bonus, and the
    // other side's plain 5 away or 6 at home.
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

  // A draw is broken by one extra goal for a random side, so a prediction always has a winner.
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

namespace {

// "h : a" back into its numbers; false for anything else.
bool ParseResult(const std::string& text, int& h, int& a) {
  int colon = plat::Pos(":", text);
  if (colon == 0) return false;
  int32_t hh = 0, aa = 0;
  // For "3 : 1" the colon is at 3, and trimming removes the blanks around both numbers. h and a
  // are written only once both parts have passed.
  if (!plat::TryStrToInt(plat::Trim(plat::Copy(text, 1, colon - 1)), hh)) return false;
  if (!plat::TryStrToInt(plat::Trim(plat::Copy(text, colon + 1, 255)), aa)) return false;
  if (hh < 0 || aa < 0) return false;
  h = hh;
  a = aa;
  return true;
}

// The quote pays for the club winning, whichever side it plays on.
void SetQuote(TGlobal& g, std::string_view home, int h, int a) {
  const bool clubHome = g.ClubName == home;
  const int own = clubHome ? h : a;
  const int other = clubHome ? a : h;
  g.QuoteHome = kQuoteBase;
  // A predicted 2 : 1 win gives the base less 1, a 1 : 2 defeat the base plus 4, so an unlikely
  // win pays more.
  g.QuoteAway = plat::Wrap16(kQuoteBase - 2 * own + 3 * other);
}

}  // namespace

bool UpdateBetQuote(TGlobal& g) {
  TFixture pairing{};
  if (g.PredictionDay == g.MatchDay) {
    // The day's prediction stays, and a standing quote needs no look-up; one
    // that is gone comes back from the prediction.
    if (QuoteValid(g)) return true;
    int h = 0, a = 0;
    if (ParseResult(g.PredictedResult.str(), h, a) && g.FindFixture(pairing)) SetQuote(g, pairing.Home.str(), h, a);
    else if (g.QuoteHome < 0) g.QuoteHome = 0;  // the request is withdrawn
    return QuoteValid(g);
  }
  // No quote for a match the club does not play.
  if (!g.FindFixture(pairing)) {
    if (g.QuoteHome < 0) g.QuoteHome = 0;
    return false;
  }
  const std::string home = pairing.Home.str();
  const std::string away = pairing.Away.str();
  g.PredictionDay = g.MatchDay;
  int h = 0, a = 0;
  g.PredictedResult = PredictResult(g, home, away, h, a);
  g.Tendency = ResultTendency(g, home, h, a);
  SetQuote(g, home, h, a);
  return QuoteValid(g);
}

bool QuoteValid(const TGlobal& g) { return g.QuoteHome > 0; }

int32_t PossibleWin(int32_t stake, int16_t quoteHome, int16_t quoteAway) {
  if (quoteHome <= 0) return stake;
  // A stake of 100 at quotes 10 and 15 returns 100 + 1500 / 10 = 250. The guard above also keeps
  // the divisor from being 0.
  return plat::Wrap32(static_cast<int64_t>(stake) +
                      plat::Wrap32(static_cast<int64_t>(stake) * quoteAway) / quoteHome);
}
