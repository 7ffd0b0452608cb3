// The match prediction and the betting quote.
#include <gtest/gtest.h>

#include "club/quote.h"
#include "platform/core/random.h"
#include "tests/state/season_fixture.h"

namespace {

using season_test::SeasonTest;
using season_test::TeamName;

class QuoteTest : public SeasonTest {
 protected:
  // "Club 7" (the club) against "Club 3"; each side's strength decides:
  // below 0 never scores, 1000 scores with every try.
  void Pairing(bool clubHome) {
    dir.write("DAT/SPIELT5.DAT", std::string("DAY 5\r\n") + (clubHome ? "7:3" : "3:7") + "\r\n" + Filler());
  }
  static std::string Filler() {
    std::string s;
    for (int i = 0; i < 9; ++i) s += std::to_string(11 + i) + ":" + std::to_string(40 + i) + "\r\n";
    return s;
  }
};

struct TCase {
  bool clubHome;
  int clubStrength, otherStrength, bonus;
  const char* result;
  int tendency, quoteAway, ownPower, opponentPower;
};

TEST_F(QuoteTest, ResultTendencyAndQuoteFollowTheClubsSide) {
  const TCase cases[] = {
      // Club at home wins 3 : 0 with 6 - 3 tries.
      {true, 1000, -1, -3, "3 : 0", 1, 14, 3, 5},
      // Club away wins 0 : 3 with 5 - 2 tries: the same quote as at home.
      {false, 1000, -1, -2, "0 : 3", 1, 14, 3, 6},
      // Club away loses 6 : 0.
      {false, -1, 1000, 0, "6 : 0", 3, 38, 5, 6},
      // Club at home loses 0 : 5.
      {true, -1, 1000, 0, "0 : 5", 3, 35, 6, 5},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.result);
    Pairing(c.clubHome);
    g.TeamStrength = static_cast<int16_t>(c.clubStrength);
    g.Teams[3].Strength = static_cast<int16_t>(c.otherStrength);
    g.FormationBonus = static_cast<int16_t>(c.bonus);
    g.PredictionDay = -1;
    g.QuoteHome = -1;
    UpdateBetQuote(g);
    EXPECT_EQ(g.PredictedResult.str(), c.result);
    EXPECT_EQ(g.Tendency, c.tendency);
    EXPECT_EQ(g.QuoteHome, 20);
    EXPECT_EQ(g.QuoteAway, c.quoteAway);
    EXPECT_EQ(g.OwnPower, c.ownPower);
    EXPECT_EQ(g.OpponentPower, c.opponentPower);
    EXPECT_EQ(g.PredictionDay, 5);
  }
}

TEST_F(QuoteTest, DrawsAllHomeTriesThenAwayTriesThenTheTieBreak) {
  // Two sides that never score: 6 home draws, 5 away draws, then Random(2).
  for (int tie : {0, 1}) {
    std::vector<season_test::TWant> wants(6, {140, 0, 139});
    wants.insert(wants.end(), 5, {200, 0, 199});
    wants.push_back({2, tie, tie});
    const uint32_t seed = season_test::SeedFor(wants);
    plat::SetRandSeed(seed);
    g.TeamStrength = -1;
    g.Teams[3].Strength = -1;
    int h = -1, a = -1;
    EXPECT_EQ(PredictResult(g, TeamName(7), TeamName(3), h, a), tie == 0 ? "1 : 0" : "0 : 1");
    EXPECT_EQ(plat::RandSeed(), season_test::Advance(seed, 12));
  }
}

TEST_F(QuoteTest, TeamsOutsideTheLeaguePlayWithRecordTwenty) {
  g.Teams[20].Strength = 1000;
  int h = 0, a = 0;
  g.TeamStrength = -1;
  PredictResult(g, "Stranger FC", TeamName(7), h, a);
  EXPECT_EQ(h, 6);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(ResultTendency(g, "Stranger FC", h, a), 3);
}

TEST_F(QuoteTest, OncePerMatchDayAndTheRequestMarkerNeverStays) {
  Pairing(true);
  g.TeamStrength = 1000;
  g.Teams[3].Strength = -1;
  g.FormationBonus = -4;
  g.PredictionDay = 4;
  g.QuoteHome = -1;
  UpdateBetQuote(g);
  ASSERT_EQ(g.PredictedResult.str(), "2 : 0");
  ASSERT_EQ(g.QuoteAway, 16);

  // The same day: no new draws, the stored prediction stays; the desk's
  // request marker becomes the quote's 20 again.
  g.TeamStrength = -1;
  g.QuoteHome = -1;
  const uint32_t seed = plat::RandSeed();
  UpdateBetQuote(g);
  EXPECT_EQ(plat::RandSeed(), seed);
  EXPECT_EQ(g.PredictedResult.str(), "2 : 0");
  EXPECT_EQ(g.QuoteHome, 20);
  EXPECT_EQ(g.QuoteAway, 16);
  // A quote cleared at the end of the day (a cup date keeps the league day's
  // number) comes back from the stored prediction, without draws.
  g.QuoteHome = 0;
  g.QuoteAway = 0;
  EXPECT_TRUE(UpdateBetQuote(g));
  EXPECT_EQ(plat::RandSeed(), seed);
  EXPECT_EQ(g.QuoteHome, 20);
  EXPECT_EQ(g.QuoteAway, 16);

  // The next day predicts anew.
  g.MatchDay = 6;
  dir.write("DAT/SPIELT6.DAT", "DAY 6\r\n3:7\r\n" + Filler());
  g.Teams[3].Strength = 1000;
  g.FormationBonus = 0;
  UpdateBetQuote(g);
  EXPECT_EQ(g.PredictionDay, 6);
  EXPECT_EQ(g.PredictedResult.str(), "6 : 0");
}

// With the day's prediction and quote made, nothing is looked up: a fixture
// file that cannot be read no longer matters.
TEST_F(QuoteTest, TheDaysQuoteStandsWithoutItsFixtureFile) {
  for (const char* file : {"", "DAY 5\r\nseven:three\r\n"}) {
    SCOPED_TRACE(file);
    dir.write("DAT/SPIELT5.DAT", file);
    g.PredictionDay = 5;
    g.PredictedResult = "2 : 0";
    g.QuoteHome = 20;
    g.QuoteAway = 16;
    bool made = false;
    EXPECT_NO_THROW(made = UpdateBetQuote(g));
    EXPECT_TRUE(made);
    EXPECT_EQ(g.QuoteHome, 20);
    EXPECT_EQ(g.QuoteAway, 16);
  }
}

// A request (-1) for a day without the club's pairing is withdrawn, never
// shown as a quote of -1 : 0.
TEST_F(QuoteTest, ARequestWithoutAPairingIsWithdrawn) {
  dir.write("DAT/SPIELT5.DAT", "DAY 5\r\n" + Filler() + "12:13\r\n");
  for (int predictionDay : {-1, 5}) {
    SCOPED_TRACE(predictionDay);
    g.PredictionDay = static_cast<int16_t>(predictionDay);
    g.PredictedResult = "2 : 0";
    g.QuoteHome = -1;
    g.QuoteAway = 0;
    EXPECT_FALSE(UpdateBetQuote(g));
    EXPECT_EQ(g.QuoteHome, 0);
  }
}

TEST_F(QuoteTest, NoPairingOfTheClubChangesNothing) {
  dir.write("DAT/SPIELT5.DAT", "DAY 5\r\n" + Filler() + "12:13\r\n");
  g.PredictionDay = -1;
  g.QuoteHome = 0;
  const uint32_t seed = plat::RandSeed();
  EXPECT_FALSE(UpdateBetQuote(g));
  EXPECT_EQ(g.PredictionDay, -1);
  EXPECT_EQ(g.QuoteHome, 0);
  EXPECT_EQ(plat::RandSeed(), seed);
  EXPECT_FALSE(QuoteValid(g));
}

}  // namespace
