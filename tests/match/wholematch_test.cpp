// Whole matches, headless on virtual time, from kick-off to full time.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "tests/match/fixture.h"

namespace {

using namespace matchtest;

int count(const std::vector<std::string>& lines, const std::string& text) {
  return static_cast<int>(std::count(lines.begin(), lines.end(), text));
}

class WholeMatch : public MatchTest {
 protected:
  // Both halves; the time each half took.
  void play(uint64_t* first, uint64_t* second) {
    uint64_t t0 = loop.Now();
    KickOff();
    ASSERT_TRUE(loop.RunUntil([&] { return host.halfTimes == 1; }, 3600000));
    *first = loop.Now() - t0;
    loop.RunFor(30000);  // half time: nothing runs
    t0 = loop.Now();
    KickOff();
    ASSERT_TRUE(loop.RunUntil([&] { return host.fullTimes == 1; }, 3600000));
    *second = loop.Now() - t0;
  }

  void checkBallStayedOnThePitch() {
    for (const std::string& t : host.trace) {
      std::istringstream in(t);
      uint64_t ms;
      std::string what;
      in >> ms >> what;
      if (what != "ball") continue;
      int x, y;
      char comma;
      in >> x >> comma >> y;
      EXPECT_TRUE(x >= -4 && x <= 392 && y >= 0 && y <= 90) << t;
    }
  }
};

TEST_F(WholeMatch, PlaysToFullTimeWithAResultAndAReport) {
  uint64_t first = 0, second = 0;
  play(&first, &second);
  EXPECT_TRUE(host.failures.empty());
  EXPECT_EQ(engine.HalfNumber, 0);
  EXPECT_FALSE(engine.MatchRunning);
  EXPECT_EQ(engine.MatchState, match::StFinalWhistle);
  EXPECT_FALSE(engine.TZ.Enabled);
  EXPECT_FALSE(engine.GameRuns.Enabled);
  EXPECT_GE(engine.HalfTicks, 45);

  // Every goal has its line, and the score board agrees.
  int club = 0, opponent = 0;
  for (const std::string& l : host.lines) {
    if (l.rfind("Goal by ", 0) != 0) continue;
    if (l.size() >= 11 && l.compare(l.size() - 11, 11, "Brackenmoor") == 0) ++club;
    else ++opponent;
  }
  EXPECT_EQ(club, engine.ClubGoals);
  EXPECT_EQ(opponent, engine.OpponentGoals);
  EXPECT_EQ(host.score, std::to_string(club) + " : " + std::to_string(opponent));
  int credited = 0;
  for (int i = 1; i <= 14; ++i) credited += game->PlayerStats[i].Goals;
  EXPECT_EQ(credited, club);

  // A report with minute lines, each event block closed by a blank line.
  ASSERT_FALSE(host.lines.empty());
  EXPECT_NE(host.lines[0].find("Minute"), std::string::npos);
  EXPECT_EQ(host.lines.back(), " ");
  // Sounds: the two kick-offs (and one after every goal), the final whistle.
  EXPECT_EQ(host.sounds.front(), "TRILLER");
  EXPECT_EQ(count(host.sounds, "TRILLER"), 2 + club + opponent);
  EXPECT_EQ(count(host.sounds, "TRILLER3"), 1);

  // A minute is a glide and its 500 ms pause at least.
  EXPECT_GE(first, 45u * 500u);
  EXPECT_GE(second, 45u * 500u);
  checkBallStayedOnThePitch();
}

// The kick-off reseeds from the clock: other start times, other matches.
class ManyMatches : public WholeMatch, public ::testing::WithParamInterface<int> {};

TEST_P(ManyMatches, RunCleanly) {
  game->RefereeType = GetParam() % 5 + 1;
  game->BallSpeed = GetParam() % 3;
  game->HomeAway = GetParam() % 2 + 1;
  loop.RunFor(static_cast<uint64_t>(GetParam()));
  uint64_t first = 0, second = 0;
  play(&first, &second);
  EXPECT_TRUE(host.failures.empty());
  EXPECT_GE(engine.HalfTicks, 45);
  EXPECT_GE(game->OwnFouls, 0);
  EXPECT_GE(game->OwnYellows, 0);
  EXPECT_GE(game->OpponentYellows, 0);
  EXPECT_GE(game->OpponentReds, 0);
  int onPitch = 0;
  for (int j = 0; j <= 10; ++j) onPitch += engine.OpponentSlots[j].OnPitch;
  EXPECT_GE(onPitch, 6);
  checkBallStayedOnThePitch();
}

INSTANTIATE_TEST_SUITE_P(StartTimes, ManyMatches, ::testing::Values(1, 977, 4242, 31337, 77777));

}  // namespace
