#include "platform/core/posted.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

TEST(PostToLoop, RunsLaterInOrderAndDefersWorkPostedWhileRunning) {
  std::vector<int> ran;
  plat::PostToLoop([&] { ran.push_back(1); });
  std::thread other([&] { plat::PostToLoop([&] { ran.push_back(2); }); });
  other.join();
  plat::PostToLoop([&] {
    ran.push_back(3);
    plat::PostToLoop([&] { ran.push_back(4); });
  });
  EXPECT_TRUE(ran.empty());
  EXPECT_EQ(plat::RunPosted(), 3);
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(plat::RunPosted(), 1);
  EXPECT_EQ(ran.back(), 4);
}

}  // namespace
