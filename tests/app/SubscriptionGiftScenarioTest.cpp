// The subscriber gift played by touch: the offer bought on the store's purchase sheet, then
// the gift claimed at once.

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/app/ScenarioRun.h"

namespace fs = std::filesystem;

namespace {

TEST(SubscriptionGiftScenario, TheOfferIsBoughtOnTheSheetAndTheGiftClaimed) {
  const fs::path data = scenario::ScratchFolder("subscription");
  fs::remove_all(data);
  scenario::SeedTutorialDone(data);
  const scenario::ScenarioRun run = scenario::Play("subscription_gift.txt", data, "--now 2030-01-01T00:00:00Z");
  ASSERT_EQ(run.exitCode, 0) << run.out;
  ASSERT_GE(run.states.size(), 2u) << run.out;
  const auto& asked = run.states[0];
  EXPECT_EQ(asked["store"]["sheet"], "com.ardenvale.subscription");
  const double wool = asked["goldenWool"].get<double>();

  const auto& claimed = run.states[1];
  EXPECT_EQ(claimed["shop"]["amountPaid"], 3) << "2.99 rounded up";
  EXPECT_EQ(claimed["store"]["pending"], 0);
  EXPECT_DOUBLE_EQ(claimed["goldenWool"].get<double>(), wool + 50);
  EXPECT_GE(claimed["cash"].get<double>(), 1'000'000);
  EXPECT_EQ(claimed["exceptions"], 0);
  fs::remove_all(data);
}

}  // namespace
