// The betting quote as the desk's bets page uses it: a drawn prediction's
// quote and the possible win.
#include "club/quote.h"

#include "platform/core/random.h"
#include "state/season_fixture.h"

namespace {

class Quote : public season_test::SeasonTest {
 protected:
  // Day 5 pairs the club (team 7) with team 8, the club at home or away.
  void Pairing(bool clubHome) {
    std::string text = "MATCH DAY 5\r\n";
    text += clubHome ? "7:8\r\n" : "8:7\r\n";
    for (int i = 0; i < 9; ++i) text += std::to_string(21 + 2 * i) + ":" + std::to_string(22 + 2 * i) + "\r\n";
    dir.write("DAT/SPIELT5.DAT", text);
    g.EntryKind = 9;
    g.PredictionDay = -1;
  }
};

TEST_F(Quote, ADrawIsBrokenByOneMoreDraw) {
  Pairing(true);
  g.TeamStrength = -100;
  g.Teams[8].Strength = -100;
  for (uint32_t seed : {1u, 2u, 3u, 99u}) {
    g.PredictionDay = -1;
    plat::SetRandSeed(seed);
    ASSERT_TRUE(UpdateBetQuote(g));
    std::string r = g.PredictedResult.str();
    EXPECT_TRUE(r == "1 : 0" || r == "0 : 1") << r;
    EXPECT_EQ(g.Tendency, r == "1 : 0" ? 1 : 3);
    EXPECT_EQ(g.QuoteAway, r == "1 : 0" ? 18 : 23);
  }
}

TEST_F(Quote, PossibleWin) {
  struct Case {
    int32_t stake;
    int16_t home, away;
    int32_t win;
  };
  const Case cases[] = {
      {1000, 20, 26, 2300}, {99, 20, 17, 183}, {0, 20, 26, 0}, {99999, 20, 41, 304996}, {500, 0, 0, 500},
      {500, -1, 0, 500},
  };
  for (const Case& c : cases) EXPECT_EQ(PossibleWin(c.stake, c.home, c.away), c.win) << c.stake << " " << c.away;
}

}  // namespace
