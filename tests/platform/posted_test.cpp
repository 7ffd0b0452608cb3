/*
 * Posts callables and runs them in batches, checking order, count and what a throw leaves behind.
 * The queue is shared by all threads, so each test empties it before it ends.
 */
#include "platform/core/posted.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

namespace {

TEST(PostToLoop, RunsLaterInOrderAndDefersWorkPostedWhileRunning) {
  std::vector<int> ran;
  plat::PostToLoop([&] { ran.push_back(1); });
  std::thread other([&] { plat::PostToLoop([&] { ran.push_back(2); }); });
  // The join fixes the order, so 2 is queued before 3.
  other.join();
  plat::PostToLoop([&] {
    ran.push_back(3);
    plat::PostToLoop([&] { ran.push_back(4); });
  });
  EXPECT_TRUE(ran.empty());
  EXPECT_EQ(plat::RunPosted(), 3);
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
  // The 4 was posted during the first run and waited for this one.
  EXPECT_EQ(plat::RunPosted(), 1);
  EXPECT_EQ(ran.back(), 4);
}

TEST(PostToLoop, WorkAfterAThrowingOneStaysQueued) {
  std::vector<int> ran;
  plat::PostToLoop([&] { ran.push_back(1); });
  plat::PostToLoop([] { throw std::runtime_error("failed"); });
  plat::PostToLoop([&] { ran.push_back(3); });
  EXPECT_THROW(plat::RunPosted(), std::runtime_error);
  EXPECT_EQ(ran, (std::vector<int>{1}));
  // The throwing callable is already gone from the queue.
  EXPECT_EQ(plat::RunPosted(), 1);
  EXPECT_EQ(ran, (std::vector<int>{1, 3}));
}

}  // namespace
