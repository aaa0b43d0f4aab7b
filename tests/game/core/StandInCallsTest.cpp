// The stand-ins' call log stays bounded however long the game runs, and keeps the latest
// calls in their order.

#include "game/core/StandInCalls.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(StandInCallsTest, AnEndlessRunKeepsOnlyTheLatestCallsInOrder) {
  StandInCalls::Clear();
  constexpr std::size_t kRecorded = 10 * StandInCalls::kKept + 3;
  for (std::size_t i = 0; i < kRecorded; ++i) {
    StandInCalls::Record("Feature.Call" + std::to_string(i));
    ASSERT_LE(StandInCalls::Calls().size(), 2 * StandInCalls::kKept);
  }
  const auto& calls = StandInCalls::Calls();
  ASSERT_GE(calls.size(), StandInCalls::kKept);
  for (std::size_t back = 1; back <= calls.size(); ++back)
    EXPECT_EQ(calls[calls.size() - back], "Feature.Call" + std::to_string(kRecorded - back));
  StandInCalls::Clear();
}

}  // namespace
