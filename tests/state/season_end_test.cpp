/*
 * Checks the turn of the season: clubs change division, players gain classes, contracts and
 * careers end, and the coach's job is decided. The fixture supplies a known team table, a squad of
 * 16 and a virtual clock, all feeding one game state. The steps run in a fixed order: EndSeason
 * moves clubs and records the final position, RollOverSquad ages and releases players and counts
 * those under contract, and JudgeSeason turns both into an outcome. The trace tests at the end pin
 * the random draws to exact values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

#include "platform/core/random.h"
#include "state/global.h"
#include "state/season_end.h"
#include "tests/tempdir.h"

namespace {

// The number starts at index 5, which the promotion test uses to read it back from a name.
std::string team(int i) { return "Team " + std::to_string(i); }

// 56 teams "Team i" numbered i; the club's squad is players 1..16, all of
// class 2 except player 4 (class 5), with contracts into next season.
class SeasonEndTest : public ::testing::Test {
 protected:
  // Tests with several cases call this again to restore the teams and squad that EndSeason and
  // RollOverSquad changed. It does not touch CoachOut, the cup pairings or the cup kinds, so a
  // case that depends on those sets them itself.
  void SetUp() override {
    plat::SetClock(&clock);
    g.RootDir = dir.path();
    g.DatDir = "DAT\\";
    for (int i = 1; i <= 56; ++i) {
      g.Teams[i].Name = team(i);
      g.Teams[i].TeamNumber = static_cast<uint8_t>(i);
    }
    g.Division = 1;
    g.Season = 1;
    g.Cash = 123456;
    for (int i = 1; i <= 16; ++i) {
      g.Players[i].InSquad = 1;
      g.Players[i].QualityClass = i == 4 ? 5 : 2;
      // Season 1 ends on day 38 * 1 + 38 = 76 in contract days, so a contract to 86 survives the
      // rollover.
      g.PlayerStats[i].ContractEnd = 38 * 1 + 38 + 10;
      g.PlayerStats[i].Age = 25;
    }
  }
  // Detaches the clock, a member of the fixture, before it is destroyed.
  void TearDown() override { plat::SetClock(nullptr); }

  // Records are in table order after SetUp, so taking the name "Team n" puts the club in place n.
  void clubAt(int position) { g.ClubName = team(position); }
  std::vector<std::string> names(int first, int last) const {
    std::vector<std::string> v;
    for (int i = first; i <= last; ++i) v.push_back(g.Teams[i].Name.str());
    return v;
  }

  TempDir dir;
  // Repeatable draws rest on this fixed start value.
  plat::TVirtualClock clock{777};
  TGlobal g;
};

// The season counts from 0 and the title from 1. The first three years have endings of their own
// and the others take "th", so season 20 gives "21th.".
TEST(SeasonEndTitle, OrdinalsAndYear) {
  struct Case {
    int season;
    const char* title;
  } cases[] = {{0, "Results of 1st. Year:"}, {1, "Results of 2nd. Year:"}, {2, "Results of 3rd. Year:"},
               {3, "Results of 4th. Year:"}, {10, "Results of 11th. Year:"}, {20, "Results of 21th. Year:"}};
  for (const Case& c : cases) EXPECT_EQ(SeasonEndTitle(c.season), c.title);
}

TEST_F(SeasonEndTest, TopDivisionExchangesTheBottomFourAndRenumbers) {
  clubAt(3);
  g.NextCupKind = 2;
  // An odd number outside records 1..40 shows that the renumbering stops there.
  g.Teams[45].TeamNumber = 99;
  EndSeason(g);
  const TSeasonEnd& e = g.SeasonEnd;
  EXPECT_EQ(g.CupKind, 2);
  EXPECT_EQ(g.NextCupKind, 0);
  EXPECT_EQ(e.FinalPosition, 3);
  EXPECT_EQ(e.Division, 1);
  EXPECT_EQ(e.Cash, 123456);
  EXPECT_EQ(std::vector<std::string>(e.RelegatedClubs.begin(), e.RelegatedClubs.end()),
            (std::vector<std::string>{team(17), team(18), team(19), team(20)}));
  // Four different clubs of records 21..40 came up into places 17..20.
  std::set<std::string> promoted(e.PromotedClubs.begin(), e.PromotedClubs.end());
  // A set drops repeats, so four entries mean four different clubs were drawn.
  EXPECT_EQ(promoted.size(), 4u);
  EXPECT_EQ(names(17, 20), std::vector<std::string>(e.PromotedClubs.begin(), e.PromotedClubs.end()));
  for (const std::string& p : promoted) {
    int n = std::stoi(p.substr(5));
    EXPECT_GE(n, 21);
    EXPECT_LE(n, 40);
  }
  std::vector<std::string> lower = names(21, 40);
  // The relegated clubs must turn up again in the lower records, so no team is lost in the
  // exchange.
  for (int i = 17; i <= 20; ++i) EXPECT_NE(std::find(lower.begin(), lower.end(), team(i)), lower.end());
  EXPECT_EQ(names(1, 16)[2], team(3));
  for (int i = 1; i <= 40; ++i) EXPECT_EQ(g.Teams[i].TeamNumber, i);
  EXPECT_EQ(g.Teams[45].TeamNumber, 99);
  // Third place: one class rise, the chain's first class 5 (player 4).
  EXPECT_EQ(e.ClassRises, 1);
  // Player 4 is the one squad member of class 5, so whatever is drawn, the rise goes to him.
  EXPECT_EQ(g.Players[4].QualityClass, 6);

  // The squad is rolled over before judging because the outcome depends on the player count this
  // sets.
  RollOverSquad(g);
  EXPECT_EQ(JudgeSeason(g), TSeasonOutcome::KeptJob);
  EXPECT_EQ(g.CoachOut, 0);
  EXPECT_EQ(g.PlayerCount, 16);
}

// Walks the edges of the decision. In division 1, places 1..15 keep the job, 16 is fired and
// 17..20 are relegated; in division 2, places 1..4 are promoted and lower ones fired. With 10
// players instead of 11, even a champion's coach is fired.
TEST_F(SeasonEndTest, TheNextSeasonDecision) {
  struct Case {
    int division, position, players;
    TSeasonOutcome outcome;
  } cases[] = {
      {1, 1, 16, TSeasonOutcome::KeptJob},    {1, 15, 11, TSeasonOutcome::KeptJob},
      {1, 15, 10, TSeasonOutcome::Fired},     {1, 1, 10, TSeasonOutcome::Fired},
      {1, 16, 16, TSeasonOutcome::Fired},     {1, 17, 16, TSeasonOutcome::Relegated},
      {1, 20, 16, TSeasonOutcome::Relegated}, {2, 1, 16, TSeasonOutcome::Promoted},
      {2, 4, 11, TSeasonOutcome::Promoted},   {2, 4, 10, TSeasonOutcome::Fired},
      {2, 5, 16, TSeasonOutcome::Fired},      {2, 20, 16, TSeasonOutcome::Fired},
  };
  for (const Case& c : cases) {
    SetUp();
    g.Division = static_cast<uint8_t>(c.division);
    // SetUp leaves this flag alone, so a firing in one case would carry over into the next.
    g.CoachOut = 0;
    clubAt(c.position);
    // Drops the highest-numbered players until the wanted count is left: for 10, players 11..16
    // go.
    for (int i = c.players + 1; i <= 16; ++i) g.Players[i].InSquad = 0;
    EndSeason(g);
    RollOverSquad(g);
    EXPECT_EQ(JudgeSeason(g), c.outcome) << c.division << "/" << c.position << "/" << c.players;
    // Being fired and being relegated both cost the coach his job.
    bool out = c.outcome != TSeasonOutcome::KeptJob && c.outcome != TSeasonOutcome::Promoted;
    EXPECT_EQ(g.CoachOut, out ? 1 : 0);
    EXPECT_EQ(g.SeasonEnd.Outcome, c.outcome);
    TearDown();
  }
}

TEST_F(SeasonEndTest, ARelegatedClubLeavesTheTableAndItsCoachIsFired) {
  clubAt(18);
  EndSeason(g);
  EXPECT_TRUE(g.SeasonEnd.ClubRelegated);
  // The position is recorded before the clubs change places; afterwards the table lookup no longer
  // finds the club.
  EXPECT_EQ(g.SeasonEnd.FinalPosition, 18);
  EXPECT_EQ(g.TeamRankByName(g.ClubName.str()), -1);  // now among records 21..40
  EXPECT_EQ(g.SeasonEnd.ClassRises, 0);
  RollOverSquad(g);
  EXPECT_EQ(JudgeSeason(g), TSeasonOutcome::Relegated);
  EXPECT_EQ(g.CoachOut, 1);
}

TEST_F(SeasonEndTest, APromotedClubPlaysOnInTheTopDivision) {
  // Lower division in records 1..20 (numbers 1..20 kept by slot), top in 21..40.
  g.Division = 2;
  clubAt(2);
  EndSeason(g);
  EXPECT_TRUE(g.SeasonEnd.ClubPromoted);
  EXPECT_EQ(g.Division, 1);
  // The top division's first 16, then the lower division's first four.
  std::vector<std::string> want;
  // Teams 21..36 fill records 1..16 and the four promoted clubs follow in 17..20, which puts the
  // club, second in its division, in record 18.
  for (int i = 21; i <= 36; ++i) want.push_back(team(i));
  for (int i = 1; i <= 4; ++i) want.push_back(team(i));
  EXPECT_EQ(names(1, 20), want);
  // The top division's last four head the lower half, followed by the remaining lower clubs from
  // team 5 on.
  EXPECT_EQ(names(21, 24), (std::vector<std::string>{team(37), team(38), team(39), team(40)}));
  EXPECT_EQ(names(25, 40)[0], team(5));
  for (int i = 1; i <= 40; ++i) EXPECT_EQ(g.Teams[i].TeamNumber, i);
  EXPECT_EQ(g.TeamRankByName(g.ClubName.str()), 18);

  // The next season's fixtures name the club by its new number.
  dir.write("DAT/SPIELT1.DAT", "1\r\n18:3\r\n1:2\r\n4:5\r\n6:7\r\n8:9\r\n10:11\r\n12:13\r\n14:15\r\n16:17\r\n19:20\r\n");
  g.MatchDay = 1;
  // Day 1 is a league day here, so no cup date may be set.
  g.Cup.CupDay = 0;
  TFixture f{};
  ASSERT_TRUE(g.FindFixture(f));
  EXPECT_EQ(f.Home.str(), team(2));
  // In the file's pairing 18:3, record 3 now holds the third club of the old top division, team
  // 23.
  EXPECT_EQ(f.Away.str(), team(23));

  RollOverSquad(g);
  EXPECT_EQ(JudgeSeason(g), TSeasonOutcome::Promoted);
  EXPECT_EQ(g.CoachOut, 0);
  // A second season in the top division is judged by the top division's rule.
  g.Season = 2;
  EndSeason(g);
  EXPECT_EQ(g.SeasonEnd.Division, 1);
  EXPECT_EQ(g.SeasonEnd.FinalPosition, 18);
}

TEST_F(SeasonEndTest, ALowerDivisionClubBelowFourthStaysDown) {
  g.Division = 2;
  g.NextCupKind = 0;
  // A cup place left over from the old season must be replaced by NextCupKind, even when that is
  // 0.
  g.CupKind = 3;
  clubAt(7);
  EndSeason(g);
  EXPECT_FALSE(g.SeasonEnd.ClubPromoted);
  EXPECT_EQ(g.Division, 2);
  EXPECT_EQ(g.CupKind, 0);  // the cup place comes from the season played
  // When the club stays down, the lower division keeps records 1..20. Its first four swap places
  // with the last four of the top division in records 37..40, and the club stays seventh.
  EXPECT_EQ(names(1, 4), (std::vector<std::string>{team(37), team(38), team(39), team(40)}));
  EXPECT_EQ(names(37, 40), (std::vector<std::string>{team(1), team(2), team(3), team(4)}));
  EXPECT_EQ(g.TeamRankByName(g.ClubName.str()), 7);
  for (int i = 1; i <= 40; ++i) EXPECT_EQ(g.Teams[i].TeamNumber, i);
}

TEST_F(SeasonEndTest, ClassRisesForChampionAndCupWinner) {
  clubAt(1);
  g.Players[5].QualityClass = 3;
  // The club plays away and wins 3 to 1, so the score has to be read from its own side.
  g.Cup.Pairings[1].Home = team(9);
  g.Cup.Pairings[1].Away = team(1);
  g.Cup.Pairings[1].Result = "1 : 3";
  EndSeason(g);
  EXPECT_TRUE(g.SeasonEnd.CupWon);
  // Two rises for the title and one for the cup.
  EXPECT_EQ(g.SeasonEnd.ClassRises, 3);
  // 5 -> 6, then 3 -> 4, then the chain finds class 4 (the raised player 5).
  EXPECT_EQ(g.Players[4].QualityClass, 6);
  EXPECT_EQ(g.Players[5].QualityClass, 5);

  // A champion without any of the classes 5, 3, 0 and 4 gets nothing.
  SetUp();
  clubAt(1);
  // With player 4 lowered as well, the whole squad is class 2, a class the rises pass over.
  g.Players[4].QualityClass = 2;
  EndSeason(g);
  EXPECT_EQ(g.SeasonEnd.ClassRises, 0);
  for (int i = 1; i <= 16; ++i) EXPECT_EQ(g.Players[i].QualityClass, 2);
}

TEST_F(SeasonEndTest, CupWinFromTheFirstPairing) {
  clubAt(3);
  // The club can stand on either side of the pairing. A draw sign without numbers, an empty
  // result, a letter for a goal count, a missing away score and a final between two other teams
  // all count as not won.
  struct Case {
    const char* home;
    const char* away;
    const char* result;
    bool won;
  } cases[] = {
      {"Team 3", "Team 9", "2 : 1", true},  {"Team 3", "Team 9", "1 : 2", false},
      {"Team 9", "Team 3", "0 : 4", true},  {"Team 9", "Team 3", "4 : 0", false},
      {"Team 3", "Team 9", "  :  ", false}, {"Team 3", "Team 9", "", false},
      {"Team 3", "Team 9", "x : 1", false}, {"Team 8", "Team 9", "3 : 0", false},
      {"Team 3", "Team 9", "10 : ", false},
  };
  for (const Case& c : cases) {
    g.Cup.Pairings[1].Home = c.home;
    g.Cup.Pairings[1].Away = c.away;
    g.Cup.Pairings[1].Result = c.result;
    EXPECT_EQ(ClubWonCup(g), c.won) << c.home << " " << c.result;
  }
}

TEST_F(SeasonEndTest, ContractsCareersAndAgeing) {
  // The last day of season 1, which is 76: a contract ending on it is over, while one to 77 goes
  // on.
  const int end = 38 * 1 + 38;
  g.PlayerStats[1].ContractEnd = static_cast<int16_t>(end);      // ends with the season
  g.PlayerStats[2].ContractEnd = static_cast<int16_t>(end + 1);  // goes on
  g.PlayerStats[3].CareerEnding = 1;                             // under contract, but retires
  g.PlayerStats[3].Age = 34;
  g.PlayerStats[5].Age = 33;
  // A released player has to leave the lineup along with the squad.
  g.Players[6].InLineup = 1;
  g.PlayerStats[6].ContractEnd = 10;
  g.PlayerStats[50].Age = 33;  // outside the squad, ages and is marked too
  g.MatchDay = 38;
  RollOverSquad(g);
  EXPECT_EQ(g.Players[1].InSquad, 0);
  EXPECT_EQ(g.PlayerStats[1].ContractEnd, 0);
  EXPECT_EQ(g.Players[2].InSquad, 1);
  EXPECT_EQ(g.Players[3].InSquad, 0);
  // A retired player's record is used again for a newcomer of 19 with the career mark cleared.
  EXPECT_EQ(g.PlayerStats[3].Age, 19);
  EXPECT_EQ(g.PlayerStats[3].CareerEnding, 0);
  EXPECT_EQ(g.PlayerStats[5].Age, 34);
  // Turning 34 marks a player for the end of his career; he leaves at the next rollover.
  EXPECT_EQ(g.PlayerStats[5].CareerEnding, 1);
  EXPECT_EQ(g.Players[6].InLineup, 0);
  EXPECT_EQ(g.PlayerStats[50].CareerEnding, 1);
  EXPECT_EQ(g.PlayerStats[4].Age, 26);
  // 16 less 1 and 6; player 3 retires but was under contract, so he counts.
  EXPECT_EQ(g.PlayerCount, 14);
  EXPECT_EQ(g.SeasonEnd.PlayersUnderContract, 14);
  // The calendar day starts over for the new season.
  EXPECT_EQ(g.MatchDay, 1);
}

// Eleven under contract, two of them retiring: the coach keeps the job; with
// one of the eleven's contracts ending he does not.
TEST_F(SeasonEndTest, RetiringPlayersUnderContractCountForTheNextSeason) {
  for (bool oneEnds : {false, true}) {
    SetUp();
    clubAt(10);
    for (int i = 12; i <= 16; ++i) g.Players[i].InSquad = 0;
    // Both retire during this rollover yet still count, because they are under contract.
    g.PlayerStats[2].CareerEnding = 1;
    g.PlayerStats[7].CareerEnding = 1;
    // One contract ending on day 76 brings the count from 11 to 10, below what the job needs.
    if (oneEnds) g.PlayerStats[9].ContractEnd = 38 * 1 + 38;
    EndSeason(g);
    RollOverSquad(g);
    EXPECT_EQ(g.PlayerCount, oneEnds ? 10 : 11);
    EXPECT_EQ(g.Players[2].InSquad, 0);
    EXPECT_EQ(JudgeSeason(g), oneEnds ? TSeasonOutcome::Fired : TSeasonOutcome::KeptJob);
    TearDown();
  }
}

// Ages are those before the rollover, which adds a year first. At 31 about 300 of 1000 runs mark
// the player and at 32 about 600, each with a margin of 60. At 33 he is marked every time, at 30
// and 34 never.
TEST_F(SeasonEndTest, RetirementOddsByAge) {
  struct Case {
    int age;
    int low, high;  // marked in 1000 runs
  } cases[] = {{30, 0, 0}, {31, 240, 360}, {32, 540, 660}, {33, 1000, 1000}, {34, 0, 0}};
  for (const Case& c : cases) {
    int marked = 0;
    // Seeding once per case keeps the counts the same on every run of the test.
    plat::SetRandSeed(12345);
    for (int run = 0; run < 1000; ++run) {
      // At 40 the other players are past the ages that draw, so the random numbers go to player 60
      // alone. The ages are set again in each run because the rollover raises them.
      for (int i = 1; i <= 106; ++i) g.PlayerStats[i].Age = 40;
      g.PlayerStats[60].Age = static_cast<uint8_t>(c.age);
      // A mark left from the run before would retire him instead of testing his age.
      g.PlayerStats[60].CareerEnding = 0;
      RollOverSquad(g);
      marked += g.PlayerStats[60].CareerEnding;
    }
    EXPECT_GE(marked, c.low) << c.age;
    EXPECT_LE(marked, c.high) << c.age;
  }
}

// Fixed clocks (every reseed gives the clock's milliseconds), the expected
// promoted records and class rises worked out by hand from the generator:
// picks Random(20) drawn again on a repeat; per chain the classes 5, 3, 0, 4
// in turn, target Random(count) + 1 in index order; the champion two chains,
// places 2..5 one, a cup win one more.
TEST_F(SeasonEndTest, PromotionPicksAndClassRisesTrace) {
  // Pairs of player and class; the rest of the squad stays at class 2, which no chain raises. In
  // squad A with clock 777, the three chains each find a class 5 player: first 3, then 2, then 14.
  const std::vector<std::pair<int, int>> squadA = {{2, 5}, {3, 5}, {6, 3}, {7, 3}, {9, 3}, {11, 0}, {12, 4}, {14, 5}};
  const std::vector<std::pair<int, int>> squadB = {{4, 5}, {6, 3}, {11, 0}, {13, 0}, {12, 4}};
  struct Row {
    char squad;
    uint64_t clock;
    int rank;
    bool cupWon;
    // A draw d stands for record 21 + d. Clock 5 draws 3, 3, 11, 11, 5, 18; without the repeats
    // that is 24, 32, 26, 39.
    std::array<int, 4> promoted;  // records drawn from 21..40
    std::vector<int> raised;      // players raised, in order
  } rows[] = {
      {'A', 777, 1, true, {28, 34, 25, 38}, {3, 2, 14}},
      {'A', 123456, 1, false, {21, 32, 22, 23}, {2, 3}},
      {'A', 99, 3, true, {23, 24, 34, 35}, {2, 3}},
      {'A', 5000, 9, true, {38, 28, 31, 39}, {14}},
      {'A', 31337, 7, false, {28, 30, 38, 34}, {}},
      {'A', 5, 6, false, {24, 32, 26, 39}, {}},  // draws 3, 3, 11, 11, 5, 18
      {'A', 2024, 2, true, {31, 26, 23, 32}, {3, 14}},
      {'B', 777, 1, true, {28, 34, 25, 38}, {4, 6, 11}},
      {'B', 5000, 9, true, {38, 28, 31, 39}, {4}},
      {'B', 2024, 5, true, {31, 26, 23, 32}, {4, 6}},
  };
  for (const Row& r : rows) {
    SetUp();
    for (int i = 1; i <= 16; ++i) g.Players[i].QualityClass = 2;
    for (auto [player, cls] : r.squad == 'A' ? squadA : squadB)
      g.Players[player].QualityClass = static_cast<uint8_t>(cls);
    clubAt(r.rank);
    // Clears the pairing of the row before, which could otherwise still count as a cup win.
    g.Cup.Pairings[1] = TFixture{};
    if (r.cupWon) {
      g.Cup.Pairings[1].Home = team(r.rank);
      g.Cup.Pairings[1].Away = team(45);
      g.Cup.Pairings[1].Result = "2 : 1";
    }
    // The clock must be set before EndSeason, since the draws are seeded from it.
    clock.Set(r.clock);
    // Index 0 stays unused so that the indexes match the player numbers.
    std::array<int, 17> before{};
    for (int i = 1; i <= 16; ++i) before[i] = g.Players[i].QualityClass;
    EndSeason(g);
    const std::string row = std::string(1, r.squad) + " clock " + std::to_string(r.clock);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(g.SeasonEnd.PromotedClubs[i], team(r.promoted[i])) << row;
      EXPECT_EQ(g.Teams[17 + i].Name.str(), team(r.promoted[i])) << row;
      // The exchange is a plain swap: the relegated club takes the record its successor came from.
      EXPECT_EQ(g.Teams[r.promoted[i]].Name.str(), team(17 + i)) << row;
    }
    std::array<int, 17> expected = before;
    // Adding one per entry would also cover a player raised more than once.
    for (int p : r.raised) ++expected[p];
    for (int i = 1; i <= 16; ++i) EXPECT_EQ(g.Players[i].QualityClass, expected[i]) << row << " player " << i;
    EXPECT_EQ(g.SeasonEnd.ClassRises, static_cast<int>(r.raised.size())) << row;
  }
}

// Career ends from fixed seeds: in index order, a player turning 32 is marked
// when Random(100) < 30, one turning 33 when Random(100) < 60, one turning 34
// always; nobody else draws.
TEST_F(SeasonEndTest, CareerEndsTrace) {
  // Pairs of player and age before the rollover. Players 6 and 9 turn 31 and 35, so they use up no
  // random number and do not shift the draws of those after them.
  const std::vector<std::pair<int, int>> ages = {{1, 31}, {2, 32}, {3, 33}, {4, 31}, {5, 32}, {6, 30}, {7, 31},
                                                 {8, 32}, {9, 34}, {10, 31}, {11, 32}, {12, 31}, {13, 32}};
  struct Row {
    uint32_t seed;
    std::vector<std::pair<int, int>> ages;
    std::vector<int> marked;
  } rows[] = {
      {1, ages, {1, 3, 4, 5, 8, 10, 11, 13}},
      {12345, ages, {2, 3, 4, 5, 8, 11, 12}},
      {987654321, ages, {2, 3, 4, 5, 7, 11, 13}},
      {42, ages, {3, 4, 5, 7, 11}},
      // The odds' edges: the first draw is 29, 30, 59 and 60.
      {73, {{1, 31}}, {1}},
      {169, {{1, 31}}, {}},
      {19, {{1, 32}}, {1}},
      {51, {{1, 32}}, {}},
  };
  for (const Row& r : rows) {
    SetUp();
    // Marks from the previous seed would otherwise retire players in this one and show up in the
    // result.
    for (int i = 1; i <= 106; ++i) g.PlayerStats[i].CareerEnding = 0;
    for (int i = 1; i <= 16; ++i) g.PlayerStats[i].Age = 25;
    for (auto [player, age] : r.ages) g.PlayerStats[player].Age = static_cast<uint8_t>(age);
    // The seed is set last, so the first draw belongs to the first player whose new age calls for
    // one.
    plat::SetRandSeed(r.seed);
    RollOverSquad(g);
    std::vector<int> marked;
    for (int i = 1; i <= 106; ++i)
      if (g.PlayerStats[i].CareerEnding) marked.push_back(i);
    EXPECT_EQ(marked, r.marked) << "seed " << r.seed;
  }
}

}  // namespace
