// The rewarded-video offer played through scripted headless runs on the simulated ads
// network: its bubble in the first play session, the video, and the reward collected.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/app/ScenarioRun.h"

namespace fs = std::filesystem;

namespace {

using scenario::ScenarioRun;

// Both tests go through this fixture's Play, which keeps them independent of each other and of
// whatever an earlier run left in the folder.
class RewardedOfferScenario : public ::testing::Test {
 protected:
  fs::path data = scenario::ScratchFolder("rewarded_offer");
  void SetUp() override { fs::remove_all(data); }
  void TearDown() override { fs::remove_all(data); }

  // Wipes and reseeds the folder on each call, so two calls with one script start from the same
  // store; the repeat-run check below depends on that. Whatever a run left on disk, its analytics
  // file included, has to be read before the next call.
  ScenarioRun Play(const std::string& script) {
    fs::remove_all(data);
    scenario::SeedTutorialDone(data);
    return scenario::Play(script, data, "--ads sim --now 2030-01-01T00:00:00Z");
  }
};

double Number(const nlohmann::ordered_json& j) { return j.get<double>(); }

TEST_F(RewardedOfferScenario, TheOfferIsWatchedAndItsRewardCollected) {
  const ScenarioRun run = Play("rewarded_offer.txt");
  ASSERT_EQ(run.exitCode, 0) << run.out;
  ASSERT_GE(run.states.size(), 2u) << run.out;
  const auto& offered = run.states[0];
  const auto& collected = run.states[1];

  EXPECT_GE(Number(offered["gameTime"]), 300.0);
  const auto& offer = offered["videoOffers"]["offer"];
  // Stops the test when no offer is up, since the fields read next exist only on an object.
  ASSERT_TRUE(offer.is_object()) << offered["videoOffers"].dump();
  const std::string kind = offer["kind"];
  const double quantity = Number(offer["quantity"]);
  ASSERT_TRUE(kind == "Cash" || kind == "GoldenWool") << kind;
  if (kind == "Cash") {
    EXPECT_GE(quantity, 1e6);
  }
  EXPECT_GT(quantity, 0.0);
  EXPECT_TRUE(offer["sponsor"].is_null());

  const auto& after = collected["videoOffers"];
  EXPECT_TRUE(after["offer"].is_null());
  ASSERT_EQ(after["collected"].size(), 1u) << after.dump();
  EXPECT_EQ(after["collected"][0]["kind"], kind);
  EXPECT_DOUBLE_EQ(Number(after["collected"][0]["quantity"]), quantity);
  EXPECT_EQ(after["lifetime"], 1);
  EXPECT_EQ(collected["ads"]["earned"], 1);
  EXPECT_EQ(collected["payouts"], offered["payouts"]) << "the video is no time away";
  if (kind == "Cash") {
    // Turns the time between the two states into the most the farm could have earned, with one
    // second to spare. At 10 cash per second and 20 seconds apart that is 10 * 21 = 210, so an
    // offer of 1,000,000 must raise the cash by 1,000,000 to 1,000,210, give or take the relative
    // tolerance of 1.
    const double ticks = Number(collected["cashPerSecond"]) * (Number(collected["gameTime"]) - Number(offered["gameTime"]) + 1);
    const double gained = Number(collected["cash"]) - Number(offered["cash"]);
    EXPECT_GE(gained, quantity - 1e-6 * quantity);
    EXPECT_LE(gained, quantity + ticks + 1e-6 * quantity);
  } else {
    EXPECT_DOUBLE_EQ(Number(collected["goldenWool"]), Number(offered["goldenWool"]) + quantity);
  }

  // The rewarded video's impressions, in order.
  std::vector<std::string> impressions;
  for (const auto& event : scenario::AnalyticsEvents(data))
    if (event.value("name", "") == "Ad_Impression") impressions.push_back(event.dump());
  // Gives the index of the first impression holding the status as a whole quoted JSON string, or
  // -1 when there is none.
  auto position = [&](const std::string& status) {
    for (std::size_t i = 0; i < impressions.size(); ++i)
      if (impressions[i].find("\"" + status + "\"") != std::string::npos) return int(i);
    return -1;
  };
  // Has to be checked as well as the order: a missing "Opened" would give -1 and still pass the
  // first comparison. With it at 0 or more, a missing "Rewarded" or "Closed" fails its own
  // comparison.
  EXPECT_GE(position("Opened"), 0);
  EXPECT_LT(position("Opened"), position("Rewarded"));
  EXPECT_LT(position("Rewarded"), position("Closed"));

  // The same run again prints the same.
  EXPECT_EQ(Play("rewarded_offer.txt").out, run.out);
}

TEST_F(RewardedOfferScenario, ASkippedVideoEarnsNothing) {
  const ScenarioRun run = Play("rewarded_offer_skip.txt");
  ASSERT_EQ(run.exitCode, 0) << run.out;
  ASSERT_GE(run.states.size(), 1u) << run.out;
  const auto& skipped = run.states[0];
  EXPECT_EQ(skipped["ads"]["earned"], 0);
  EXPECT_TRUE(skipped["videoOffers"]["collected"].empty());
  EXPECT_TRUE(skipped["videoOffers"]["offer"].is_object()) << "the offer waits to be watched again";
}

}  // namespace
