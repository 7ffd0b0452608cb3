// The coach animation's record, its stepping and the screens' set-up.
#include <gtest/gtest.h>

#include <fstream>

#include "frame/coachanim.h"
#include "platform/core/random.h"
#include "platform/sprites/sprites.h"
#include "platform/ui/timer.h"
#include "tempdir.h"

namespace {

std::string WriteIni(const TempDir& dir, const std::string& text) {
  std::string path = dir / "ANIM.INI";
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

TEST(CoachAnimation, ReadsTheSectionOfFigureAndVariant) {
  TempDir dir;
  std::string ini = WriteIni(dir,
                             "[ANIM2_1]\r\nName=BLINKLONGNAME\r\nmax=260\r\nvon=2\r\nbis=3\r\n"
                             "X=-4\r\nY=70000\r\nW=40\r\nH=14\r\n"
                             "[ANIM1_3]\r\nmax=5\r\n");
  TCoachAnimation a;
  a.Frame = 9;
  ASSERT_TRUE(ReadCoachAnimation(ini, 2, 1, a));
  EXPECT_EQ(a.Name, "BLINKLON");  // cut to 8
  EXPECT_EQ(a.Frame, 0);
  EXPECT_EQ(a.Max, 4);  // low 8 bits of 260
  EXPECT_EQ(a.Von, 2);
  EXPECT_EQ(a.Bis, 3);
  EXPECT_EQ(a.X, -4);
  EXPECT_EQ(a.Y, static_cast<int16_t>(70000));
  EXPECT_EQ(a.W, 40);
  EXPECT_EQ(a.H, 14);

  // No name: no animation, but every key is read; a missing section gives defaults.
  EXPECT_FALSE(ReadCoachAnimation(ini, 1, 3, a));
  EXPECT_EQ(a.Max, 5);
  EXPECT_EQ(a.Von, 1);
  EXPECT_FALSE(ReadCoachAnimation(ini, 7, 1, a));
  EXPECT_EQ(a.Max, 0);
  EXPECT_EQ(a.X, 0);
  EXPECT_FALSE(ReadCoachAnimation(dir / "none.ini", 1, 1, a));
}

// The next Random(n) for the current seed, without drawing it.
int32_t Peek(int32_t n) {
  uint32_t seed = plat::RandSeed();
  int32_t r = plat::Random(n);
  plat::SetRandSeed(seed);
  return r;
}

TEST(CoachAnimation, PausesOnFrameZeroAndRunsAtOneSpeed) {
  TTimer timer;
  timer.SetEnabled(false);
  timer.SetInterval(100);
  TCoachAnimation a;
  a.Max = 4;
  plat::SetRandSeed(12345);

  int speed = (Peek(20) + 1) * 5;
  StepCoachAnimation(timer, a);  // 0 -> 1: a run speed is drawn
  EXPECT_EQ(a.Frame, 1);
  EXPECT_EQ(timer.Interval(), speed);
  EXPECT_FALSE(timer.Enabled());  // an interval does not start a stopped timer
  StepCoachAnimation(timer, a);
  StepCoachAnimation(timer, a);
  EXPECT_EQ(a.Frame, 3);
  EXPECT_EQ(timer.Interval(), speed);
  int pause = (Peek(10) + 1) * 500;
  StepCoachAnimation(timer, a);  // Max reached: back to 0 with a pause
  EXPECT_EQ(a.Frame, 0);
  EXPECT_EQ(timer.Interval(), pause);
  EXPECT_GE(pause, 500);
  EXPECT_LE(pause, 5000);
}

TEST(CoachAnimation, EdgeCountsOfFrames) {
  TTimer timer;
  timer.SetEnabled(false);
  // max 1: every tick leaves frame 0 and draws a new pause, then sets no speed.
  TCoachAnimation one;
  one.Max = 1;
  plat::SetRandSeed(7);
  int pause = (Peek(10) + 1) * 500;
  StepCoachAnimation(timer, one);
  EXPECT_EQ(one.Frame, 0);
  EXPECT_EQ(timer.Interval(), pause);

  // max 0: the counter runs up to 255 and wraps to 0 with a pause.
  TCoachAnimation zero;
  for (int i = 0; i < 255; ++i) StepCoachAnimation(timer, zero);
  EXPECT_EQ(zero.Frame, 255);
  plat::SetRandSeed(99);
  pause = (Peek(10) + 1) * 500;
  StepCoachAnimation(timer, zero);
  EXPECT_EQ(zero.Frame, 0);
  EXPECT_EQ(timer.Interval(), pause);
}

}  // namespace
