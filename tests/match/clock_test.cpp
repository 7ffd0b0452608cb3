// Trace tables of the clock, the glide and the kick-off on virtual time.
#include <gtest/gtest.h>

#include "tests/match/fixture.h"

namespace {

using namespace matchtest;
using Trace = std::vector<std::string>;

// Own 50, opponent 50, no bonus: Random(101); the club wins with 51..100.
Draw ClubWins() { return {101, 51, 100}; }
Draw OpponentWins() { return {101, 1, 50}; }
Draw NoFoul() { return {101, 7, 100}; }

TEST_F(MatchTest, KickOffWhistlesAndRestsOneSecondBeforeTheClock) {
  KickOff();
  EXPECT_EQ(engine.MatchState, match::StRest);
  EXPECT_EQ(engine.HalfNumber, 1);
  EXPECT_TRUE(engine.MatchRunning);
  EXPECT_FALSE(engine.TZ.Enabled);
  EXPECT_EQ(engine.TZ.Interval, 10);
  EXPECT_TRUE(engine.GameRuns.Enabled);
  EXPECT_EQ(engine.GameRuns.Interval, 1000);
  EXPECT_EQ(host.since(0), (Trace{"100000 ball 194,51", "100000 sound TRILLER"}));
  loop.RunUntil([&] { return engine.TZ.Enabled; }, 5000);
  EXPECT_EQ(loop.Now(), 101000u);  // the step after the pause starts the clock
  EXPECT_FALSE(engine.GameRuns.Enabled);
}

TEST_F(MatchTest, ClockTickMovesGlidesAndPausesHalfASecond) {
  KickOff();
  loop.RunUntil([&] { return engine.TZ.Enabled; }, 5000);
  // The club wins the ball (zone 5 -> 6), the lane goes from 0 to -1, no foul.
  Script({ClubWins(), {10, 0, 4}, NoFoul(), NoFoul()});
  size_t from = host.trace.size();
  ASSERT_TRUE(loop.RunUntil([&] { return loop.ClockTicks == 1; }, 100));
  EXPECT_EQ(loop.Now(), 101010u);
  EXPECT_EQ(engine.MatchState, match::StGlide);
  EXPECT_EQ(engine.BallZone, 6);
  EXPECT_EQ(engine.BallLane, -1);
  EXPECT_EQ(engine.HalfTicks, 1);
  EXPECT_EQ(host.halfClock, 1);
  EXPECT_FALSE(engine.TZ.Enabled);
  EXPECT_EQ(engine.GameRuns.Interval, 1);
  // Glide from (194, 51) to (228, 37), one step per frame, the end frame, the
  // snap; then 500 ms of rest with the step armed, then the clock.
  ASSERT_TRUE(loop.RunUntil([&] { return loop.ClockTicks == 2; }, 2000));
  EXPECT_EQ(host.since(from), (Trace{
                                  "101020 ball 200,49",
                                  "101030 ball 206,46",
                                  "101040 ball 212,44",
                                  "101050 ball 218,41",
                                  "101060 ball 224,39",
                                  "101080 ball 228,37",
                              }));
  EXPECT_EQ(loop.Now(), 101590u);
  EXPECT_TRUE(host.lines.empty());
}

TEST_F(MatchTest, LosingTheBallMovesTowardsTheClubsGoalAndStopsAtTheEnd) {
  struct Case {
    int homeAway, zone, own, opp;
    Draw a;
    int want;
  } cases[] = {
      {1, 5, 50, 50, OpponentWins(), 4}, {2, 5, 50, 50, OpponentWins(), 6},
      {1, 5, 50, 50, ClubWins(), 6},     {2, 5, 50, 50, ClubWins(), 4},
      {1, 1, 50, 50, OpponentWins(), 1}, {1, 9, 50, 50, ClubWins(), 9},
      {1, 5, 50, 50, Is(101, 0), 4},  // 0 is always the opponent's
      // Own < Opp: the club wins with 1..Own + B.
      {1, 5, 20, 80, {101, 1, 20}, 6},   {1, 5, 20, 80, {101, 21, 100}, 4},
      // A sum below one draws 0: the opponent wins.
      {1, 5, -20, -5, Is(0, 0), 4},
  };
  for (const Case& c : cases) {
    game->HomeAway = c.homeAway;
    game->OwnPower = c.own;
    game->OpponentPower = c.opp;
    game->OwnFouls = 0;
    game->OpponentFouls = 0;
    engine.HomeBonus = 0;
    RestAt(match::LaneX(1, c.zone), 73, c.zone, 1);
    Script({c.a, Any(10)});
    engine.MatchMove();
    EXPECT_EQ(engine.BallZone, c.want) << c.homeAway << " " << c.zone << " " << c.own;
    EXPECT_EQ(engine.BallLane, 0);  // lane 1 always returns to the middle
  }
}

TEST_F(MatchTest, LaneDrawFromTheMiddleAndBack) {
  game->OwnFouls = 0;
  game->OpponentFouls = 0;
  struct Case {
    int lane, r, want;
  } cases[] = {{0, 0, -1}, {0, 4, -1}, {0, 5, 1}, {0, 9, 1}, {-1, 2, 0}, {-1, 7, 0}, {1, 2, 0}, {1, 7, 0}};
  for (const Case& c : cases) {
    RestAt(194, 51, 5, c.lane);
    Script({Any(101), Is(10, c.r)});
    engine.MatchMove();
    EXPECT_EQ(engine.BallLane, c.want) << c.lane << " " << c.r;
  }
}

TEST_F(MatchTest, SubstituteButtonDuringAGoalOpensThePageAfterTheKickOffWhistle) {
  KickOff();
  loop.RunUntil([&] { return engine.TZ.Enabled; }, 5000);
  RestAt(368, 51, 9, 0);
  Script({ClubWins(), Any(10), {101, 71, 100}, Any(100), Any(106)});
  loop.RunUntil([&] { return engine.MatchState == match::StGoal; }, 100);
  uint64_t goalAt = loop.Now();
  engine.SubstituteClicked();  // an event runs: the page waits
  loop.Sync();
  EXPECT_EQ(host.pageOpened, 0);
  EXPECT_EQ(engine.ReturnState, match::StSubstitution);
  ASSERT_TRUE(loop.RunUntil([&] { return host.pageOpened == 1; }, 10000));
  EXPECT_EQ(loop.Now(), goalAt + 4000);  // 3,000 ms goal, 1,000 ms after the whistle
  EXPECT_FALSE(engine.TZ.Enabled);
  EXPECT_FALSE(engine.GameRuns.Enabled);
  loop.RunFor(5000);
  EXPECT_EQ(loop.ClockTicks, 1);  // nothing runs while the page is open
  engine.BackToMatchClicked();
  loop.Sync();
  ASSERT_TRUE(loop.RunUntil([&] { return host.pageClosed == 1; }, 2000));
  EXPECT_EQ(engine.MatchState, match::StRest);
  EXPECT_TRUE(engine.TZ.Enabled);
}

TEST_F(MatchTest, SubstituteButtonAtRestOpensAtOnce) {
  RestAt(194, 51, 5, 0);
  engine.SubstituteClicked();
  EXPECT_EQ(host.pageOpened, 1);
  EXPECT_EQ(engine.MatchState, match::StSubstitution);
  EXPECT_FALSE(engine.TZ.Enabled);
  EXPECT_FALSE(engine.GameRuns.Enabled);
}

TEST_F(MatchTest, SubstitutionsAtHalfTimeLeaveTheClockOff) {
  engine.MatchState = match::StGlide;  // frozen by the end of the half
  host.panelVisible = true;
  engine.SubstituteClicked();  // both timers off: the page opens at once
  EXPECT_EQ(host.pageOpened, 1);
  engine.BackToMatchClicked();
  loop.Sync();
  ASSERT_TRUE(loop.RunUntil([&] { return host.pageClosed == 1; }, 2000));
  EXPECT_EQ(engine.MatchState, match::StRest);
  EXPECT_FALSE(engine.TZ.Enabled);  // the kick-off button shows
  EXPECT_FALSE(engine.GameRuns.Enabled);
}

TEST_F(MatchTest, SoundsKeepTheTimersAsTheyWere) {
  engine.TZ.SetEnabled(true);
  engine.GameRuns.SetEnabled(false);
  unsigned starts = engine.TZ.Starts;
  engine.PlaySound("MTRILLER");
  EXPECT_TRUE(engine.TZ.Enabled);
  EXPECT_FALSE(engine.GameRuns.Enabled);
  EXPECT_EQ(engine.TZ.Starts, starts + 1);  // off and on again restarts its countdown
  game->SoundOn = 0;
  engine.PlaySound("MTOOR");
  EXPECT_EQ(host.sounds, (std::vector<std::string>{"MTRILLER"}));
  EXPECT_TRUE(engine.TZ.Enabled);
}

TEST_F(MatchTest, KickOffNeedsElevenOpponentNames) {
  engine.SetOpponentNames({"A", "B", "C"});
  EXPECT_THROW(engine.KickOff(), match::TMatchSetupError);
  engine.SetOpponentNames({});
  EXPECT_THROW(engine.KickOff(), match::TMatchSetupError);
  EXPECT_EQ(engine.HalfNumber, 0);
  EXPECT_EQ(engine.MatchState, match::StRest);
  EXPECT_FALSE(engine.TZ.Enabled);
  EXPECT_FALSE(engine.GameRuns.Enabled);
  EXPECT_TRUE(host.trace.empty());
}

class FailingHost : public FakeHost {
 public:
  using FakeHost::FakeHost;
  void FullTime() override { throw plat::FileError("cannot write ERGEB.5"); }
};

TEST_F(MatchTest, AnErrorInAHandlerStopsBothTimersAndIsReported) {
  FailingHost failing(*game);
  match::TMatchEngine e(*game, failing);
  e.HalfNumber = 2;
  e.MatchState = match::StFinalWhistle;
  e.HalfTicks = 50;
  e.TZ.SetEnabled(true);
  e.GameRuns.SetEnabled(true);
  e.ClockTick();
  EXPECT_EQ(failing.failures, (std::vector<std::string>{"cannot write ERGEB.5"}));
  EXPECT_FALSE(e.TZ.Enabled);
  EXPECT_FALSE(e.GameRuns.Enabled);
}

TEST_F(MatchTest, HomeBonusByBribeAndDifficulty) {
  struct Case {
    int bribed, difficulty, want;
  } cases[] = {{0, 1, 5}, {0, 2, 0}, {0, 3, -5}, {1, 3, 5}, {1, 1, 15}};
  for (const Case& c : cases) {
    game->RefereeBribed = static_cast<uint8_t>(c.bribed);
    game->Difficulty = c.difficulty;
    engine.ComputeHomeBonus();
    EXPECT_EQ(engine.HomeBonus, c.want);
  }
}

}  // namespace
