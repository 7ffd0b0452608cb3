/*
 * Seeds the generator and checks its draws, the state they leave and the jump made by SkipRandom.
 * The seed is shared state, so each test sets it before relying on it.
 */
#include "platform/core/random.h"

#include <gtest/gtest.h>

namespace {

TEST(Random, FollowsTheGeneratorExactly) {
  plat::SetRandSeed(12345);
  std::vector<int32_t> got;
  for (int n : {100, 100, 7, 1000, 2, 140, 200}) got.push_back(plat::Random(n));
  EXPECT_EQ(got, (std::vector<int32_t>{38, 28, 0, 553, 1, 47, 87}));
  EXPECT_EQ(plat::RandSeed(), 1889648464u);
}

TEST(Random, EmptyRangeGivesZero) {
  plat::SetRandSeed(99);
  EXPECT_EQ(plat::Random(0), 0);
  EXPECT_EQ(plat::Random(-5), 0);
  for (int i = 0; i < 1000; ++i) {
    int32_t r = plat::Random(3);
    ASSERT_GE(r, 0);
    ASSERT_LT(r, 3);
  }
}

TEST(Random, ReseedsFromTheReplaceableClock) {
  plat::TVirtualClock clock(777);
  plat::SetClock(&clock);
  plat::Randomize();
  EXPECT_EQ(plat::RandSeed(), 777u);
  clock.Advance(10);
  plat::Randomize();
  EXPECT_EQ(plat::RandSeed(), 787u);
  // The clock is a local object, so its pointer is withdrawn before it is destroyed.
  plat::SetClock(nullptr);
}

TEST(Random, SkippingEqualsDrawing) {
  for (uint64_t n : {0ull, 1ull, 2ull, 3ull, 1000ull, 65537ull}) {
    plat::SetRandSeed(4242);
    for (uint64_t i = 0; i < n; ++i) plat::Random(10);
    // The seed after n real draws is the reference that SkipRandom(n) must reach from the same
    // start.
    uint32_t drawn = plat::RandSeed();
    plat::SetRandSeed(4242);
    plat::SkipRandom(n);
    EXPECT_EQ(plat::RandSeed(), drawn) << n;
  }
}

}  // namespace
