/*
 * Checks that work posted from another thread waits for the next frame, and that random draws
 * respect their bounds or follow values forced by a test.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/core/MainThread.h"
#include "engine/core/Random.h"
#include "support/EngineFixture.h"

namespace {

class MainThreadTest : public EngineFixture {};

TEST_F(MainThreadTest, WorkPostedFromAnotherThreadRunsAtTheStartOfTheNextFrame) {
  std::vector<int> order;
  std::thread worker([&] {
    engine::MainThread::Post([&] { order.push_back(1); });
    engine::MainThread::Post([&] { order.push_back(2); });
  });
  // Joining first ensures that both posts are queued and that order is not read while the worker
  // runs.
  worker.join();
  EXPECT_TRUE(order.empty());  // nothing runs off the main thread
  Frames().RunFrame(0.02);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  EXPECT_EQ(engine::MainThread::Pending(), 0u);
}

TEST(Random, IntRangeExcludesTheUpperBoundAndForcedDrawsComeFirst) {
  engine::Random::Seed(7);
  bool sawLow = false;
  for (int i = 0; i < 2000; ++i) {
    int v = engine::Random::Range(3, 6);
    ASSERT_GE(v, 3);
    ASSERT_LT(v, 6);
    sawLow |= v == 3;
    float f = engine::Random::Range(-1.0f, 1.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 1.0f);
  }
  EXPECT_TRUE(sawLow);
  EXPECT_EQ(engine::Random::Range(5, 5), 5);  // an empty range gives its lower end

  // 9 is clamped to 4, the largest value below the excluded bound, and -4 to 0.
  engine::Random::ForceInts({9, -4, 4});
  engine::Random::ForceFractions({1.0f});
  EXPECT_EQ(engine::Random::Range(0, 5), 4);  // clamped into the range
  EXPECT_EQ(engine::Random::Range(0, 5), 0);
  EXPECT_EQ(engine::Random::Range(0, 5), 4);
  EXPECT_FLOAT_EQ(engine::Random::Range(2.0f, 3.0f), 3.0f);
  // The forced values are static state and must not reach later tests.
  engine::Random::ClearForced();
}

}  // namespace
