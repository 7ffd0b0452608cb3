#include <gtest/gtest.h>

#include "state/league.h"
#include "tests/state/season_fixture.h"

namespace {

using namespace season_test;

class LeagueTest : public SeasonTest {
 protected:
  void SetUp() override {
    SeasonTest::SetUp();
    g.Run.OpponentBonus = 0;
  }
  void TearDown() override {
    g.Run.OpponentBonus = 0;
    SeasonTest::TearDown();
  }
  // Plays home against away from the seed; checks the number of draws taken.
  std::string play(uint32_t seed, const std::string& home, const std::string& away, int draws,
                   int& hg, int& ag) {
    plat::SetRandSeed(seed);
    std::string r = SimulateMatch(g, home, away, hg, ag);
    EXPECT_EQ(plat::RandSeed(), Advance(seed, draws)) << home << " - " << away;
    return r;
  }
};

// A home try (below 140) or an away try (below 200) that scores or misses
// for that strength after that many goals.
TWant homeHit(int strength, int goals) { return {140, 0, strength - 15 * goals}; }
TWant homeMiss(int strength, int goals) { return {140, strength - 15 * goals + 1, 139}; }
TWant awayHit(int strength, int goals) { return {200, 0, strength - 15 * goals}; }
TWant awayMiss(int strength, int goals) { return {200, strength - 15 * goals + 1, 199}; }
std::vector<TWant> operator+(std::vector<TWant> a, const std::vector<TWant>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
std::vector<TWant> times(int n, TWant w) { return std::vector<TWant>(static_cast<size_t>(n), w); }

// Home tries draw below 140, away tries below 200: x = strength - 15 x goals
// scores when x >= the draw.
TEST_F(LeagueTest, GoalsFollowStrengthsAndDraws) {
  struct Case {
    int home, away;  // strengths
    std::vector<TWant> draws;
    std::string result;
  };
  const std::vector<Case> cases = {
      // strength 50 scores on a draw of 50, not 51; the second goal needs 35
      {50, 50, std::vector<TWant>{{140, 50, 50}, {140, 36, 36}} + times(4, homeMiss(50, 1)) +
                   times(5, awayMiss(50, 0)), "1 : 0"},
      {50, 50, std::vector<TWant>{{140, 51, 51}} + times(5, homeMiss(50, 0)) +
                   times(5, awayMiss(50, 0)), "0 : 0"},
      {50, 50, std::vector<TWant>{{140, 50, 50}, {140, 35, 35}} + times(4, homeMiss(50, 2)) +
                   times(5, awayMiss(50, 0)), "2 : 0"},
      // a late goal counts as well
      {50, 50, times(5, homeMiss(50, 0)) + std::vector<TWant>{homeHit(50, 0)} +
                   times(4, awayMiss(50, 0)) + std::vector<TWant>{awayHit(50, 0)}, "1 : 1"},
      // away: 60 scores on 60, then needs 45
      {50, 60, times(6, homeMiss(50, 0)) + std::vector<TWant>{{200, 60, 60}, {200, 45, 45}} +
                   times(3, awayMiss(60, 2)), "0 : 2"},
      {50, 60, times(6, homeMiss(50, 0)) + std::vector<TWant>{{200, 61, 61}} +
                   times(4, awayMiss(60, 0)), "0 : 0"},
  };
  for (const Case& c : cases) {
    g.Teams[1].Strength = static_cast<int16_t>(c.home);
    g.Teams[2].Strength = static_cast<int16_t>(c.away);
    int hg = -1, ag = -1;
    std::string r = play(SeedFor(c.draws), TeamName(1), TeamName(2), 11, hg, ag);
    EXPECT_EQ(r, c.result);
    EXPECT_EQ(r, std::to_string(hg) + " : " + std::to_string(ag));
  }
}

TEST_F(LeagueTest, TheClubPlaysWithItsStrengthFormationAndTheOpponentsBonus) {
  g.TeamStrength = 80;
  g.Teams[7].Strength = 50;  // the club's record plays no part
  g.Teams[3].Strength = 50;
  g.Run.OpponentBonus = 5;

  // At home with a bonus of -20: no home tries, OwnPower -14, 5 + 5 away tries.
  g.FormationBonus = -20;
  int hg, ag;
  uint32_t seed = SeedFor(std::vector<TWant>{awayHit(50, 0)} + times(9, awayMiss(50, 1)));
  EXPECT_EQ(play(seed, TeamName(7), TeamName(3), 10, hg, ag), "0 : 1");
  EXPECT_EQ(g.HomeAway, 1);
  EXPECT_EQ(g.OpponentName.str(), TeamName(3));
  EXPECT_EQ(g.OwnPower, -14);
  EXPECT_EQ(g.OpponentPower, 5);

  // Away with a bonus of +2: 6 + 5 home tries; 5 + 2 away tries at 80.
  g.FormationBonus = 2;
  seed = SeedFor(times(11, homeMiss(50, 0)) + times(6, awayMiss(80, 0)) +
                 std::vector<TWant>{awayHit(80, 0)});
  EXPECT_EQ(play(seed, TeamName(3), TeamName(7), 18, hg, ag), "0 : 1");
  EXPECT_EQ(g.HomeAway, 2);
  EXPECT_EQ(g.OpponentName.str(), TeamName(3));
  EXPECT_EQ(g.OwnPower, 7);
  EXPECT_EQ(g.OpponentPower, 5);

  // The club's match leaves both table records to full time.
  EXPECT_EQ(g.Teams[3].Games, 0);
  EXPECT_EQ(g.Teams[3].Points, 0);
  EXPECT_EQ(g.Teams[7].Strength, 50);
}

TEST_F(LeagueTest, TeamsOutsideTheDivisionPlayWithRecord20sStrength) {
  g.Teams[20].Strength = 100;
  g.Teams[30].Strength = 50;
  g.Teams[2].Strength = 52;
  // A first draw of 70 scores for strength 100, not for 50.
  uint32_t seed = SeedFor(std::vector<TWant>{{140, 70, 70}} + times(5, homeMiss(100, 1)) +
                          times(5, awayMiss(52, 0)));
  TTeamRecord before = g.Teams[30];
  int hg, ag;
  EXPECT_EQ(play(seed, TeamName(30), TeamName(2), 11, hg, ag), "1 : 0");
  // Only the team of the division gets its table update.
  EXPECT_EQ(g.Teams[2].Games, 5);
  EXPECT_EQ(g.Teams[2].Strength, 50);  // 52 - 5, raised to 50
  EXPECT_EQ(g.Teams[30].Strength, before.Strength);
  EXPECT_EQ(g.Teams[20].Strength, 100);
}

TEST_F(LeagueTest, ACupDrawIsBrokenAfterTheTableUpdateSawIt) {
  g.Cup.CupDay = 1;
  g.Teams[1].Points = 4;
  const std::vector<TWant> oneAll = std::vector<TWant>{homeHit(60, 0)} + times(5, homeMiss(60, 1)) +
                                    std::vector<TWant>{awayHit(60, 0)} + times(4, awayMiss(60, 1));
  for (int coin : {0, 1}) {
    g.Teams[1].Strength = 60;
    g.Teams[2].Strength = 60;
    int hg, ag;
    std::string r = play(SeedFor(oneAll + std::vector<TWant>{{2, coin, coin}}), TeamName(1),
                         TeamName(2), 12, hg, ag);
    EXPECT_EQ(r, coin == 0 ? "2 : 1" : "1 : 2");
    EXPECT_EQ(hg + ag, 3);
    // Both saw a draw: +3 strength, no points, no games.
    EXPECT_EQ(g.Teams[1].Strength, 63);
    EXPECT_EQ(g.Teams[2].Strength, 63);
    EXPECT_EQ(g.Teams[1].Points, 4);
    EXPECT_EQ(g.Teams[1].Games, 0);
  }
  // A decided cup match draws no coin.
  g.Teams[1].Strength = 60;
  int hg, ag;
  uint32_t seed = SeedFor(std::vector<TWant>{homeHit(60, 0)} + times(5, homeMiss(60, 1)) +
                          times(5, awayMiss(63, 0)));
  EXPECT_EQ(play(seed, TeamName(1), TeamName(2), 11, hg, ag), "1 : 0");
}

TEST_F(LeagueTest, TableUpdateCases) {
  struct Case {
    int cupDay, strength, points, goalDiff, goalsFor, goalsAgainst;
    int strengthAfter, pointsAfter, goalDiffAfter, gamesAfter;
  };
  const Case cases[] = {
      {0, 97, 10, 3, 2, 0, 100, 13, 5, 5},     // a win, capped at 100
      {0, 52, 10, 3, 0, 1, 50, 10, 2, 5},      // a loss, kept at 50
      {0, 70, 10, -3, 1, 1, 73, 11, -3, 5},    // a draw
      {0, 70, 10, 127, 1, 0, 77, 13, -128, 5}, // the goal difference wraps as a signed byte
      {0, 70, 254, 0, 1, 0, 77, 1, 1, 5},      // points wrap as a byte
      {1, 70, 10, 3, 3, 0, 77, 10, 3, 0},      // a cup match changes only the strength
      {1, 70, 10, 3, 0, 3, 65, 10, 3, 0},
  };
  for (const Case& c : cases) {
    TTeamRecord& t = g.Teams[4];
    t.Strength = static_cast<int16_t>(c.strength);
    t.Points = static_cast<uint8_t>(c.points);
    t.GoalDiff = static_cast<int8_t>(c.goalDiff);
    t.Games = 0;
    g.Cup.CupDay = static_cast<uint8_t>(c.cupDay);
    UpdateTeamAfterMatch(g, TeamName(4), c.goalsFor, c.goalsAgainst);
    EXPECT_EQ(t.Strength, c.strengthAfter) << c.strength << " " << c.goalsFor << ":" << c.goalsAgainst;
    EXPECT_EQ(t.Points, c.pointsAfter);
    EXPECT_EQ(t.GoalDiff, c.goalDiffAfter);
    EXPECT_EQ(t.Games, c.gamesAfter);
  }
  // Only records 1..20 are found.
  TTeamRecord before = g.Teams[21];
  g.Cup.CupDay = 0;
  UpdateTeamAfterMatch(g, TeamName(21), 5, 0);
  EXPECT_EQ(g.Teams[21].Strength, before.Strength);
  EXPECT_EQ(g.Teams[21].Points, before.Points);
}

class TableTest : public LeagueTest {
 protected:
  void setTable(const std::vector<std::pair<int, int>>& pointsAndDiff) {
    for (size_t k = 0; k < pointsAndDiff.size(); ++k) {
      TTeamRecord& t = g.Teams[static_cast<int>(k) + 1];
      t.Points = static_cast<uint8_t>(pointsAndDiff[k].first);
      t.GoalDiff = static_cast<int8_t>(pointsAndDiff[k].second);
    }
  }
  std::vector<std::pair<int, int>> table() const {
    std::vector<std::pair<int, int>> v;
    for (int i = 1; i <= 20; ++i) v.push_back({g.Teams[i].Points, g.Teams[i].GoalDiff});
    return v;
  }
};

TEST_F(TableTest, EqualKeysComeOutAsThePartitioningLeavesThem) {
  // Four equal records A B C D: swapped outside in, then each half again.
  for (int i = 1; i <= 4; ++i) g.Teams[i].Points = 9;
  SortTableByPoints(g, 1, 4);
  EXPECT_EQ(names(1, 4), (std::vector<std::string>{TeamName(3), TeamName(4), TeamName(1), TeamName(2)}));
  // The whole 26-byte record moves.
  EXPECT_EQ(g.Teams[1].Strength, 53);
  EXPECT_EQ(g.Teams[1].TeamNumber, 3);
  for (int i = 1; i <= 3; ++i) g.Teams[i].Name = TeamName(i);
  SortTableByGoalDiff(g, 1, 3);
  EXPECT_EQ(names(1, 3), (std::vector<std::string>{TeamName(3), TeamName(2), TeamName(1)}));
}

TEST_F(TableTest, PointsCompareUnsignedAndGoalDifferenceSigned) {
  setTable({{100, -1}, {200, 1}, {0, -128}});
  SortTableByPoints(g, 1, 3);
  EXPECT_EQ(names(1, 3), (std::vector<std::string>{TeamName(2), TeamName(1), TeamName(3)}));
  SortTableByGoalDiff(g, 1, 3);
  EXPECT_EQ(names(1, 3), (std::vector<std::string>{TeamName(2), TeamName(1), TeamName(3)}));
}

TEST_F(TableTest, TheTableOrdersByPointsThenGoalDifferenceInEachRun) {
  // Runs of 10, 7, 5, 4 and 1 points; the last record alone.
  setTable({{7, 0}, {5, 2}, {10, -1}, {4, 0}, {7, 5}, {1, 3}, {10, 4}, {4, -2}, {5, -1}, {7, -3},
            {4, 6}, {1, -7}, {5, 8}, {4, 1}, {1, 0}, {5, 0}, {4, -5}, {1, 2}, {4, 3}, {0, 9}});
  OrderLeagueTable(g);
  const std::vector<std::pair<int, int>> want = {
      {10, 4}, {10, -1}, {7, 5}, {7, 0}, {7, -3}, {5, 8}, {5, 2}, {5, 0}, {5, -1}, {4, 6},
      {4, 3},  {4, 1},   {4, 0}, {4, -2}, {4, -5}, {1, 3}, {1, 2}, {1, 0}, {1, -7}, {0, 9}};
  EXPECT_EQ(table(), want);
  EXPECT_EQ(g.Teams[1].Name.str(), TeamName(7));
  EXPECT_EQ(g.Teams[20].Name.str(), TeamName(20));
  // An ordered table with distinct keys stays as it is.
  std::vector<std::string> before = names(1, 20);
  OrderLeagueTable(g);
  EXPECT_EQ(names(1, 20), before);
}

TEST_F(TableTest, ARunThatReachesRecord20IsSortedWithIt) {
  setTable({{3, 0}, {9, 0}, {3, 4}, {9, 1}, {3, -2}, {9, 2}, {3, 1}, {9, 3}, {3, 2}, {9, 4},
            {3, -1}, {9, 5}, {3, 3}, {9, 6}, {3, -3}, {9, 7}, {3, 5}, {9, 8}, {3, -4}, {9, 9}});
  OrderLeagueTable(g);
  const std::vector<std::pair<int, int>> want = {
      {9, 9}, {9, 8}, {9, 7}, {9, 6}, {9, 5}, {9, 4}, {9, 3}, {9, 2}, {9, 1}, {9, 0},
      {3, 5}, {3, 4}, {3, 3}, {3, 2}, {3, 1}, {3, 0}, {3, -1}, {3, -2}, {3, -3}, {3, -4}};
  EXPECT_EQ(table(), want);
}

}  // namespace
