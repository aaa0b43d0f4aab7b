// The boost tab played by touch through scripted headless runs: warps pay at once, timed
// boosts switch their effects on and off, and a long absence is paid as the warp computation
// counts it, up to the silos' cap.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/core/DatabaseManager.h"
#include "tests/app/ScenarioRun.h"

namespace fs = std::filesystem;

namespace {

using scenario::ScenarioRun;

class BoostsScenario : public ::testing::Test {
 protected:
  fs::path data = scenario::ScratchFolder("boosts");
  void SetUp() override { fs::remove_all(data); }
  void TearDown() override { fs::remove_all(data); }

  ScenarioRun Play(const std::string& script) {
    return scenario::Play(script, data, "--now 2030-01-01T00:00:00Z");
  }
};

double Number(const nlohmann::ordered_json& j) { return j.get<double>(); }

// The golden wool of the six prices in the game state (20 + 40 + 120 + 200 + 25 + 15).
constexpr double kAllPrices = 420;

TEST_F(BoostsScenario, WarpsPayAtOnceAndTimedBoostsRunAndRunOut) {
  scenario::SeedStore(data, [] {
    DatabaseManager::SetDouble("GoldenWoolNew", kAllPrices);
    DatabaseManager::SetDouble("HouseUtilizationKey1", 5);
  });
  const ScenarioRun run = Play("boosts.txt");
  ASSERT_EQ(run.exitCode, 0) << run.out;
  ASSERT_EQ(run.states.size(), 8u) << run.out;  // the last one is the quit's
  const auto& start = run.states[0];
  const auto& warped = run.states[1];
  const auto& threeWarps = run.states[2];
  const auto& sheepBoost = run.states[3];
  const auto& allBoosts = run.states[4];
  const auto& over = run.states[5];
  const auto& refused = run.states[6];

  // Prices in BoostType order; the double-cash boost has none.
  const double prices[] = {20, -1, 40, 120, 200, 25, 15};
  ASSERT_EQ(start["boosts"].size(), 7u);
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(start["boosts"][i]["type"], i);
    EXPECT_EQ(start["boosts"][i]["active"], false);
    if (prices[i] < 0)
      EXPECT_TRUE(start["boosts"][i]["price"].is_null());
    else
      EXPECT_EQ(Number(start["boosts"][i]["price"]), prices[i]);
  }
  EXPECT_TRUE(start["warps"].empty());

  // The one-hour warp: its cash and sheep at once, and the tab stays open.
  ASSERT_EQ(warped["warps"].size(), 1u);
  const auto& warp = warped["warps"][0];
  EXPECT_EQ(warp["source"], "Warp1Hour");
  EXPECT_DOUBLE_EQ(Number(warp["minutes"]), 60.0);
  EXPECT_GT(Number(warp["cash"]), 0.0);
  const double gained = Number(warped["cash"]) - Number(start["cash"]);
  EXPECT_GE(gained, Number(warp["cash"]) - 1e-6);
  EXPECT_LE(gained, Number(warp["cash"]) + Number(warped["cashPerSecond"]) * (Number(warped["gameTime"]) - Number(start["gameTime"]) + 1) + 1e-6);
  const double room = Number(start["houseCapacity"][0]) - Number(start["houseSheep"][0]);
  EXPECT_DOUBLE_EQ(Number(warped["houseSheep"][0]), Number(start["houseSheep"][0]) + std::min(Number(warp["sheep"]), room));
  EXPECT_DOUBLE_EQ(Number(warped["goldenWool"]), kAllPrices - 40);
  EXPECT_EQ(warped["ui"]["tab"], 1);

  ASSERT_EQ(threeWarps["warps"].size(), 3u);
  EXPECT_EQ(threeWarps["warps"][1]["source"], "Warp4Hour");
  EXPECT_DOUBLE_EQ(Number(threeWarps["warps"][1]["minutes"]), 240.0);
  EXPECT_EQ(threeWarps["warps"][2]["source"], "Warp8Hour");
  EXPECT_DOUBLE_EQ(Number(threeWarps["warps"][2]["minutes"]), 480.0);
  EXPECT_EQ(threeWarps["ui"]["tab"], 1);

  // Unlimited sheep: the clone button clones by itself, the factory ignores its cap, and the
  // tab has closed.
  EXPECT_EQ(sheepBoost["boosts"][0]["active"], true);
  EXPECT_EQ(sheepBoost["boostEffects"]["autoClone"], true);
  EXPECT_EQ(sheepBoost["boostEffects"]["uncapped"], true);
  EXPECT_GT(Number(sheepBoost["runningSheep"]), 0.0);
  EXPECT_EQ(sheepBoost["ui"]["tab"], -1);

  EXPECT_EQ(allBoosts["boosts"][5]["active"], true);
  EXPECT_EQ(allBoosts["boosts"][6]["active"], true);
  EXPECT_EQ(allBoosts["boostEffects"]["eliteBirds"], true);
  EXPECT_EQ(allBoosts["boostEffects"]["runningFactor"], 2);
  EXPECT_DOUBLE_EQ(Number(allBoosts["goldenWool"]), 0.0);

  for (int i : {0, 5, 6}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(over["boosts"][i]["active"], false);
    EXPECT_LE(Number(over["boosts"][i]["remaining"]), 0.0);
  }
  EXPECT_EQ(over["boostEffects"]["autoClone"], false);
  EXPECT_EQ(over["boostEffects"]["uncapped"], false);
  EXPECT_EQ(over["boostEffects"]["eliteBirds"], false);
  EXPECT_EQ(over["boostEffects"]["runningFactor"], 1);
  EXPECT_EQ(over["boostEffects"]["cashMultiplier"], 1.0);

  // With no golden wool the purchase is refused: nothing starts, and the panel stays up with
  // the shop in it.
  EXPECT_EQ(refused["boosts"][0]["active"], false);
  EXPECT_DOUBLE_EQ(Number(refused["goldenWool"]), 0.0);
  EXPECT_EQ(refused["ui"]["tab"], 1);
  EXPECT_EQ(refused["views"], nlohmann::json::parse(R"(["ShopNewView"])"));
}

TEST_F(BoostsScenario, ThirtyDaysAwayPayTheSilosCapAsTheWarpComputationCountsIt) {
  scenario::SeedStore(data, [] {
    DatabaseManager::SetDouble("HouseUtilizationKey1", 5);
    DatabaseManager::SetInt("SiloCountKey", 2);
  });
  const ScenarioRun run = Play("long_absence.txt");
  ASSERT_EQ(run.exitCode, 0) << run.out;
  ASSERT_EQ(run.states.size(), 3u) << run.out;  // the last one is the quit's
  const auto& back = run.states[0];
  const auto& collected = run.states[1];

  EXPECT_EQ(back["views"], nlohmann::json::parse(R"(["SiloWelcomeBackView"])"));
  const double cap = Number(back["silos"]["capMinutes"]);
  EXPECT_DOUBLE_EQ(Number(back["silos"]["pendingMinutes"]), cap);
  ASSERT_FALSE(back["warps"].empty());
  const auto& warp = back["warps"].back();
  EXPECT_EQ(warp["source"], "TimeAway");
  EXPECT_DOUBLE_EQ(Number(warp["minutes"]), cap);

  ASSERT_EQ(collected["payouts"].size(), 1u) << collected["payouts"];
  const auto& payout = collected["payouts"].back();
  EXPECT_DOUBLE_EQ(Number(payout["minutes"]), cap);
  EXPECT_EQ(payout["factor"], 1.0);
  // The silos' quality of two silos is that of the table; the warp's cash is before it.
  const double quality = Number(payout["cash"]) / Number(warp["cash"]);
  EXPECT_GT(quality, 0.0);
  EXPECT_LE(quality, 1.0 + 1e-12);
  EXPECT_EQ(collected["views"], nlohmann::json::array());
  EXPECT_GE(Number(collected["cash"]) - Number(back["cash"]), Number(payout["cash"]) - 1e-6);
}

}  // namespace
