/*
 * Steps ball movements to their end and compares the recorded positions with worked pixel values,
 * for the straight glide and the arched clearance. Each movement is set up once on a TBallFlight;
 * run() then calls its step until FlightDone is true and notes the ball's position on frames whose
 * step returns true. The rounding rule and the lane coordinates have tests of their own.
 */
#include "match/flight.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/core/random.h"

namespace {

using match::TBallFlight;
using match::TBallPos;
using Pixels = std::vector<std::pair<int, int>>;

// Steps until the movement reports its end; the positions of the frames that moved.
template <class Step>
Pixels run(TBallFlight& f, TBallPos& ball, Step step, int* frames) {
  Pixels got;
  *frames = 0;
  // The limit of 1000 turns a movement that never ends into a wrong frame count instead of a hang.
  while (!f.FlightDone && *frames < 1000) {
    ++*frames;
    if (step(f, ball)) got.emplace_back(ball.X, ball.Y);
  }
  return got;
}

Pixels glide(TBallPos from, int tx, int ty, int* frames) {
  TBallFlight f;
  f.GlideSetup(from, tx, ty);
  return run(f, from, [](TBallFlight& fl, TBallPos& b) { return fl.GlideStep(b); }, frames);
}

Pixels clearance(int side, int zone, int speed, int* frames) {
  TBallPos ball = side == 1 ? TBallPos{34, 63} : TBallPos{330, 45};
  TBallFlight f;
  f.FlightSetup(ball, side, zone, speed);
  return run(f, ball, [](TBallFlight& fl, TBallPos& b) { return fl.FlightStep(b); }, frames);
}

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
  struct Case {
    double v;
    int want;
  } cases[] = {{2.5, 2},   {3.5, 4},  {36.5, 36},  {37.5, 38},  {-0.5, 0}, {-1.5, -2},
               {2.49, 2},  {2.51, 3}, {47.49999999999999, 48}, {40.500000000000014, 40},
               {-4.0, -4}, {0.0, 0}};
  // Values a hair off a half still count as halves: 47.49999999999999 gives 48, while 2.49 and
  // 2.51 round to the nearest.
  for (const Case& c : cases) EXPECT_EQ(match::RoundHalfEven(c.v), c.want) << c.v;
}

TEST(LaneTable, GoalMouthsAreTheOnlyXs22And368) {
  for (int lane = -1; lane <= 1; ++lane)
    for (int zone = 1; zone <= 9; ++zone) {
      int x = match::LaneX(lane, zone);
      bool mouth = lane == 0 && (zone == 1 || zone == 9);
      EXPECT_EQ(x == 22 || x == 368, mouth) << lane << "/" << zone;
    }
  EXPECT_EQ(match::LaneX(1, 1), -4);
  EXPECT_EQ(match::LaneX(-1, 6), 228);
  EXPECT_EQ(match::LaneY(-1), 37);
  EXPECT_EQ(match::LaneY(0), 51);
  EXPECT_EQ(match::LaneY(1), 73);
}

TEST(Glide, SixPixelsPerFrameThenAnEndFrame) {
  int frames = 0;
  Pixels got = glide({22, 51}, 66, 51, &frames);
  EXPECT_EQ(got, (Pixels{{28, 51}, {34, 51}, {40, 51}, {46, 51}, {52, 51}, {58, 51}, {64, 51}}));
  EXPECT_EQ(frames, 8);  // seven moves, then the frame that sees the end
}

TEST(Glide, FollowsTheLineWithHalvesToEven) {
  int frames = 0;
  // From lane -1 of zone 5 to the middle of zone 4: 47.5 at X 164 rounds to 48.
  EXPECT_EQ(glide({194, 37}, 154, 51, &frames),
            (Pixels{{188, 39}, {182, 41}, {176, 43}, {170, 45}, {164, 48}, {158, 50}}));
  EXPECT_EQ(frames, 7);
  // Zone 3 far to zone 2 middle: 38.5 -> 38, 41.5 -> 42, 44.5 -> 44, 47.5 -> 48, 50.5 -> 50.
  EXPECT_EQ(glide({122, 37}, 66, 51, &frames),
            (Pixels{{116, 38}, {110, 40}, {104, 42}, {98, 43}, {92, 44}, {86, 46}, {80, 48},
                    {74, 49}, {68, 50}}));
  // A glide to the left from a point rising to the near lane.
  EXPECT_EQ(glide({66, 51}, 42, 73, &frames), (Pixels{{60, 56}, {54, 62}, {48, 68}}));
}

// Length is measured in X alone, so the 22 pixels between Y 51 and 73 are not travelled.
TEST(Glide, ZeroLengthEndsOnItsFirstStep) {
  int frames = 0;
  EXPECT_TRUE(glide({194, 51}, 194, 73, &frames).empty());
  EXPECT_EQ(frames, 1);
  TBallFlight f;
  f.GlideSetup({194, 51}, 194, 73);
  EXPECT_EQ(f.FlightStartX, 195);  // only the start word moves on
  EXPECT_EQ(f.BallXReal, 194.0);
}

TEST(Clearance, SlowMediumAndFastFromTheLeftGoal) {
  int frames = 0;
  Pixels slow = clearance(1, 5, 0, &frames);
  EXPECT_EQ(frames, 54);
  ASSERT_EQ(slow.size(), 53u);
  EXPECT_EQ(slow.front(), std::make_pair(37, 55));
  EXPECT_EQ(slow[1], std::make_pair(40, 52));
  EXPECT_EQ(slow[26], std::make_pair(115, 33));  // the top of the arc, 30 above the line
  EXPECT_EQ(slow.back(), std::make_pair(193, 58));

  // At 5 pixels a frame 31 moves reach 189; the next would land exactly on 194, and that frame
  // only ends the flight.
  Pixels medium = clearance(1, 5, 1, &frames);
  EXPECT_EQ(frames, 32);
  ASSERT_EQ(medium.size(), 31u);
  EXPECT_EQ(medium.front(), std::make_pair(39, 53));
  EXPECT_EQ(medium.back(), std::make_pair(189, 53));

  Pixels fast = clearance(1, 5, 2, &frames);
  EXPECT_EQ(frames, 1);
  EXPECT_EQ(fast, (Pixels{{194, 63}}));
}

TEST(Clearance, FromTheRightGoalFliesLeft) {
  int frames = 0;
  Pixels slow = clearance(2, 5, 0, &frames);  // 330 -> 194, A = 68
  ASSERT_FALSE(slow.empty());
  EXPECT_EQ(slow.front(), std::make_pair(327, 36));
  for (size_t i = 1; i < slow.size(); ++i) EXPECT_LT(slow[i].first, slow[i - 1].first);
  EXPECT_GE(slow.back().first, 194);
}

TEST(Clearance, ReseedsAndDrawsOnce) {
  plat::TVirtualClock clock(4242);
  plat::SetClock(&clock);
  plat::SetRandSeed(1);
  TBallFlight f;
  f.FlightSetup({34, 63}, 1, 5, 1);
  // One draw turns a seed into seed * 134775813 + 1, modulo 2^32. Starting from 4242 shows that
  // the clock replaced the seed 1, and a second draw would give another value.
  EXPECT_EQ(plat::RandSeed(), 4242u * 134775813u + 1u);
  EXPECT_EQ(f.FlightIntercept, 30.0);
  EXPECT_EQ(f.FlightSlope, 80.0);
  EXPECT_EQ(f.FlightBaseY, 63);
  // The clock is a local, so it must be unset before it goes out of scope.
  plat::SetClock(nullptr);
}

}  // namespace
