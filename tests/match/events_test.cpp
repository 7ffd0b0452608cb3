// Trace tables of the events: goal, penalty, rebound, the end of a half and
// a cup match's extra time.
#include <gtest/gtest.h>

#include "tests/match/fixture.h"

namespace {

using namespace matchtest;
using Trace = std::vector<std::string>;

Draw ClubWins() { return {101, 51, 100}; }
Draw Goal() { return {101, 71, 100}; }
Draw Penalty() { return {101, 0, 8}; }

// The scorer draw: a position (20..49 midfield), then players until a
// midfielder of the line-up (players 6..9) comes up.
std::vector<Draw> MidfieldScorer(int index) { return {{100, 20, 49}, Is(106, index - 1)}; }

TEST_F(MatchTest, GoalThenKickOffThenTheClock) {
  RestAt(368, 51, 9, 0);  // resting at the right goal: the club (at home) shoots
  std::vector<Draw> s = {ClubWins(), {10, 0, 4}, Goal()};
  for (Draw d : MidfieldScorer(7)) s.push_back(d);
  Script(s);
  loop.RunUntil([&] { return loop.ClockTicks == 1; }, 100);
  uint64_t t = loop.Now();
  EXPECT_EQ(engine.MatchState, match::StGoal);
  EXPECT_EQ(engine.GoalSide, 2);
  EXPECT_EQ(engine.ClubGoals, 1);
  EXPECT_EQ(game->PlayerStats[7].Goals, 1);
  EXPECT_EQ(host.score, "1 : 0");
  EXPECT_EQ(host.lines, (std::vector<std::string>{"1st Minute", "Goal by Player7 for Brackenmoor", " "}));
  EXPECT_FALSE(engine.TZ.Enabled);
  EXPECT_EQ(engine.GameRuns.Interval, 3000);
  size_t from = host.trace.size();
  ASSERT_TRUE(loop.RunUntil([&] { return engine.TZ.Enabled; }, 10000));
  std::string ts = std::to_string(t + 3000);
  EXPECT_EQ(host.since(from), (Trace{ts + " ball 194,51", ts + " sound TRILLER"}));
  EXPECT_EQ(loop.Now(), t + 4000);  // the whistle's 1,000 ms pause is kept
  EXPECT_EQ(engine.BallZone, 5);
  EXPECT_EQ(engine.MatchState, match::StRest);
  loop.RunUntil([&] { return loop.ClockTicks == 2; }, 100);
  EXPECT_EQ(loop.Now(), t + 4010);
}

TEST_F(MatchTest, OpponentGoalAwayIsNotCreditedToAPlayer) {
  game->HomeAway = 2;
  RestAt(368, 51, 9, 0);  // away, the right goal is the club's: the opponent shoots
  Script({Any(101), Any(10), Goal(), Is(11, 3)});
  loop.RunUntil([&] { return loop.ClockTicks == 1; }, 100);
  EXPECT_EQ(engine.OpponentGoals, 1);
  EXPECT_EQ(host.score, "1 : 0");  // the home side's goals first
  EXPECT_EQ(host.lines[1], "Goal by Opp3 for Quillhaven");
  EXPECT_EQ(host.sounds, (std::vector<std::string>{"GROELTR4"}));
  for (int i = 1; i <= 14; ++i) EXPECT_EQ(game->PlayerStats[i].Goals, 0);
}

TEST_F(MatchTest, PenaltySavedThenClearanceThenGlide) {
  RestAt(368, 51, 9, 0);
  // Club wins (zone stays 9), lane to 1, a penalty; the taker misses the
  // goal draw (76..100) and the keeper saves (16..29).
  Script({ClubWins(), {10, 5, 9}, Penalty(), {101, 76, 100}, {30, 16, 29}});
  loop.RunUntil([&] { return loop.ClockTicks == 1; }, 100);
  uint64_t t = loop.Now();
  EXPECT_EQ(engine.MatchState, match::StPenalty);
  EXPECT_EQ(engine.ExtraMinutes, 1);
  EXPECT_EQ(host.lines, (std::vector<std::string>{"1st Minute", "Penalty for Brackenmoor"}));
  EXPECT_EQ(host.since(0).back(), std::to_string(t) + " ball 332,51");
  EXPECT_EQ(host.sounds, (std::vector<std::string>{"MGROELCH"}));

  size_t from = host.trace.size();
  ASSERT_TRUE(loop.RunUntil([&] { return engine.MatchState == match::StClearanceStart; }, 5000));
  std::string s1 = std::to_string(t + 3000), s2 = std::to_string(t + 3010);
  EXPECT_EQ(host.since(from), (Trace{s1 + " sound MTOOR", s1 + " ball 368,51",
                                     s1 + " line Penalty saved!", s1 + " line  ",
                                     s2 + " ball 330,45", s2 + " ball 330,45"}));
  EXPECT_EQ(engine.BallZone, 3);  // 9 - 2 - 4
  EXPECT_EQ(engine.GameRuns.Interval, 500);

  // After 500 ms the flight: 224 pixels at 5 per frame, 44 moves, the end
  // frame, then the glide from where it landed to zone 3, lane 1.
  from = host.trace.size();
  ASSERT_TRUE(loop.RunUntil([&] { return engine.MatchState == match::StGlide; }, 5000));
  Trace flight = host.since(from);
  ASSERT_EQ(flight.size(), 44u);
  EXPECT_EQ(flight.front(), std::to_string(t + 3520) + " ball 325,36");
  EXPECT_EQ(flight.back(), std::to_string(t + 3950) + " ball 110,37");
  EXPECT_EQ(loop.Now(), t + 3970);
  ASSERT_TRUE(loop.RunUntil([&] { return engine.TZ.Enabled; }, 5000));
  EXPECT_EQ(host.since(0).back(), std::to_string(t + 4020) + " ball 88,73");
  EXPECT_EQ(loop.Now(), t + 4520);
}

TEST_F(MatchTest, PenaltyMissedAndPenaltyGoal) {
  RestAt(22, 51, 1, 0);  // at home the left goal is the club's: the opponent's penalty
  Script({Any(101), Any(10), Penalty(), {101, 76, 100}, {30, 0, 15}});
  loop.RunUntil([&] { return engine.MatchState == match::StClearanceStart; }, 5000);
  EXPECT_EQ(host.lines, (std::vector<std::string>{"1st Minute", "Penalty for Quillhaven",
                                                  "Penalty missed!", " "}));
  EXPECT_EQ(host.sounds, (std::vector<std::string>{"GROELCH1", "MTOOR"}));
  EXPECT_GE(engine.BallZone, 7);  // 1 or 2, then 2 + 4 out

  RestAt(22, 51, 1, 0);
  host.lines.clear();
  Script({Any(101), Any(10), Penalty(), {101, 0, 75}, Any(11)});
  loop.RunUntil([&] { return engine.MatchState == match::StGoal; }, 5000);
  EXPECT_EQ(engine.OpponentGoals, 1);
  EXPECT_EQ(host.lines[0], "2nd Minute");
  EXPECT_EQ(host.lines[1], "Penalty for Quillhaven");
  EXPECT_EQ(host.lines[2], "3rd Minute");  // the goal's step reads the pie after its tick
}

TEST_F(MatchTest, PenaltiesByRefereeType) {
  struct Case {
    int type, bribed, ball;
    bool given;
  } cases[] = {
      {1, 0, 368, false}, {1, 0, 22, false},  // type 1 never gives one
      {2, 0, 368, false}, {2, 0, 22, true},   // unbribed: only the opponent's
      {2, 1, 368, true},  {2, 1, 22, false},  // bribed: only the club's
      {3, 0, 368, true},  {5, 0, 22, true},
  };
  for (const Case& c : cases) {
    game->RefereeType = c.type;
    game->RefereeBribed = static_cast<uint8_t>(c.bribed);
    host.lines.clear();
    RestAt(c.ball, 51, c.ball == 22 ? 1 : 9, 0);
    Script({Any(101), Any(10), Penalty()});
    engine.MatchMove();
    EXPECT_EQ(engine.MatchState, c.given ? match::StPenalty : match::StGlide) << c.type << c.bribed << c.ball;
    EXPECT_EQ(host.lines.size(), c.given ? 2u : 0u);
  }
}

TEST_F(MatchTest, ReboundStaysAtTheGoalMouthAndShootsAgain) {
  RestAt(368, 51, 9, 0);
  Script({ClubWins(), Any(10), {101, 51, 70}, Is(2, 1)});
  loop.RunUntil([&] { return loop.ClockTicks == 1; }, 100);
  EXPECT_EQ(engine.MatchState, match::StRebound);
  EXPECT_EQ(engine.BallLane, -1);
  size_t from = host.trace.size();
  ASSERT_TRUE(loop.RunUntil([&] { return engine.TZ.Enabled; }, 100));
  EXPECT_TRUE(host.since(from).empty());  // the ball did not move
  EXPECT_EQ(engine.Ball(), (match::TBallPos{368, 51}));
  Script({ClubWins(), Any(10), Goal(), {100, 50, 99}, Is(106, 9)});
  loop.RunUntil([&] { return loop.ClockTicks == 2; }, 100);
  EXPECT_EQ(engine.MatchState, match::StGoal);
  EXPECT_EQ(engine.BallLane, 0);
}

TEST_F(MatchTest, FirstHalfRunsOnWhileAPenaltyIsPending) {
  KickOff();
  loop.RunUntil([&] { return engine.TZ.Enabled; }, 5000);
  engine.HalfTicks = 44;
  engine.HalfClock = 44;
  RestAt(368, 51, 9, 0);
  Script({ClubWins(), Any(10), Penalty(), {101, 0, 75}, Any(100), Any(106)});
  loop.RunUntil([&] { return loop.ClockTicks == 1; }, 100);
  EXPECT_EQ(engine.HalfTicks, 45);  // the length, but a penalty is pending
  EXPECT_EQ(host.halfTimes, 0);
  EXPECT_EQ(host.lines[0], "45th Minute");
  ASSERT_TRUE(loop.RunUntil([&] { return engine.TZ.Enabled; }, 10000));
  EXPECT_EQ(engine.ClubGoals, 1);
  EXPECT_EQ(engine.ExtraMinutes, 1);  // the half now lasts 46 ticks
  // Tick 2 moves the ball, starts a glide and ends the half, freezing it.
  Script({Any(101), Any(10), {101, 7, 100}, {101, 7, 100}});
  ASSERT_TRUE(loop.RunUntil([&] { return host.halfTimes == 1; }, 10000));
  EXPECT_EQ(loop.ClockTicks, 2);
  EXPECT_EQ(engine.HalfTicks, 46);
  EXPECT_EQ(engine.MatchState, match::StGlide);
  EXPECT_FALSE(engine.TZ.Enabled);
  EXPECT_FALSE(engine.GameRuns.Enabled);
  EXPECT_EQ(engine.Ball(), (match::TBallPos{194, 51}));
  EXPECT_EQ(engine.HalfNumber, 1);
  loop.RunFor(60000);
  EXPECT_EQ(host.halfTimes, 1);

  KickOff();  // the second half
  EXPECT_EQ(engine.HalfNumber, 2);
  EXPECT_EQ(engine.MinuteOffset, 45);
  EXPECT_EQ(engine.HalfTicks, 0);
  EXPECT_EQ(engine.ExtraMinutes, 0);
  EXPECT_EQ(engine.ClubGoals, 1);
}

TEST_F(MatchTest, SecondHalfEndsWithTheWhistleAndFullTimeOneAndAHalfSecondsLater) {
  engine.HalfNumber = 1;
  KickOff();
  loop.RunUntil([&] { return engine.TZ.Enabled; }, 5000);
  engine.HalfTicks = 44;
  game->OwnFouls = 0;
  game->OpponentFouls = 0;
  RestAt(194, 51, 5, 0);
  loop.RunUntil([&] { return loop.ClockTicks == 1; }, 100);
  EXPECT_EQ(engine.MatchState, match::StFinalWhistle);
  EXPECT_EQ(host.sounds.back(), "TRILLER3");
  EXPECT_EQ(engine.TZ.Interval, 1500);
  EXPECT_TRUE(engine.TZ.Enabled);
  EXPECT_FALSE(engine.GameRuns.Enabled);
  uint64_t t = loop.Now();
  ASSERT_TRUE(loop.RunUntil([&] { return host.fullTimes == 1; }, 5000));
  EXPECT_EQ(loop.Now(), t + 1500);
  EXPECT_EQ(engine.HalfNumber, 0);
  EXPECT_FALSE(engine.MatchRunning);
  EXPECT_FALSE(engine.TZ.Enabled);
}

TEST_F(MatchTest, DrawnCupMatchGoesIntoExtraTimeUntilAGoal) {
  game->Cup.CupDay = 1;
  engine.HalfNumber = 1;
  KickOff();
  engine.ClubGoals = 1;
  engine.OpponentGoals = 1;
  loop.RunUntil([&] { return engine.TZ.Enabled; }, 5000);
  engine.HalfTicks = 50;
  engine.HalfClock = 54;
  RestAt(194, 51, 5, 0);
  plat::SetRandSeed(2024);
  int ticks = 0;
  while (engine.ClubGoals == engine.OpponentGoals && ticks < 5000) {
    ASSERT_TRUE(loop.RunUntil([&] { return loop.ClockTicks > ticks; }, 60000));
    ticks = loop.ClockTicks;
    if (engine.ClubGoals == engine.OpponentGoals) {
      EXPECT_NE(engine.MatchState, match::StFinalWhistle);  // a draw plays on
    }
  }
  ASSERT_NE(engine.ClubGoals, engine.OpponentGoals);
  EXPECT_EQ(host.halfClock, 60);  // the pie stops at its maximum
  EXPECT_EQ(engine.HalfTicks, 50 + ticks);
  for (const std::string& l : host.lines)
    if (l.find("Minute") != std::string::npos) ADD_FAILURE() << l;
  EXPECT_NE(std::find(host.lines.begin(), host.lines.end(), "Extra Time"), host.lines.end());
  ASSERT_TRUE(loop.RunUntil([&] { return host.fullTimes == 1; }, 20000));
  EXPECT_EQ(engine.ClubGoals + engine.OpponentGoals, 3);
}

}  // namespace
