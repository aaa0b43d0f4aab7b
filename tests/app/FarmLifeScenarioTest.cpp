// Farm life as outside checks see it: a stork's gift and a gift package, each played by
// touch through a scripted headless run on a farm whose tutorial is done.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/platform/Files.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/platform/SqlitePreferencesStore.h"
#include "game/core/DatabaseManager.h"
#include "tests/app/ScenarioRun.h"

namespace fs = std::filesystem;

namespace {

using scenario::ScenarioRun;
using Json = nlohmann::ordered_json;

class FarmLifeScenario : public ::testing::Test {
 protected:
  fs::path data = scenario::ScratchFolder("farmlife");
  void SetUp() override {
    fs::remove_all(data);
    fs::create_directories(data);
    auto store = std::make_shared<engine::SqlitePreferencesStore>(data);
    engine::PreferencesStore::SetCurrent(store);
    DatabaseManager::SetBool("ClickerTutorialCompletedKey", true);
    store->Save();
    engine::PreferencesStore::SetCurrent(nullptr);
  }
  void TearDown() override { fs::remove_all(data); }

  ScenarioRun Play(const std::string& script) {
    return scenario::Play(script, data, "--now 2030-01-01T00:00:00Z");
  }

  std::map<std::pair<std::string, bool>, int> AnalyticsLines(const std::string& name) const {
    return scenario::AnalyticsLines(data, name);
  }
};

// The currency a reward type credits, as the state line names it.
std::string CurrencyKey(const std::string& type) {
  if (type == "Cash") return "cash";
  if (type == "GoldenWool") return "goldenWool";
  if (type == "builderOrbs") return "builderOrbs";
  return "";
}

void ExpectCredited(const Json& before, const Json& after, const std::string& type, double amount) {
  const std::string key = CurrencyKey(type);
  ASSERT_FALSE(key.empty()) << "a reward of " << type;
  const double gain = after[key].get<double>() - before[key].get<double>();
  // Nothing else pays orbs on an idle farm, but their total may be rounded for show.
  if (key == "builderOrbs")
    EXPECT_GE(gain + 1e-9, amount) << key;
  else
    EXPECT_NEAR(gain, amount, 1e-6 * std::max(1.0, amount)) << key;
}

TEST_F(FarmLifeScenario, ATappedStorkDropsOneGiftThatCreditsItsCurrency) {
  const ScenarioRun run = Play("bird_gift.txt");
  ASSERT_EQ(run.exitCode, 0) << run.out;
  ASSERT_EQ(run.states.size(), 3u) << run.out;  // the script's two, then the run's own
  const Json& seen = run.states[0];
  const Json& landed = run.states[1];

  EXPECT_EQ(seen["birds"]["hits"], 0);
  EXPECT_GE(seen["birds"]["flying"].get<int>(), 1);
  EXPECT_TRUE(seen["birds"]["gifts"].empty());

  // Two taps on one bird: one hit, one gift.
  EXPECT_EQ(landed["birds"]["hits"], 1);
  ASSERT_EQ(landed["birds"]["gifts"].size(), 1u) << landed.dump();
  const Json& gift = landed["birds"]["gifts"][0];
  EXPECT_EQ(gift["kind"], "Stork");
  const double amount = gift["amount"].get<double>();
  EXPECT_GE(amount, 1.0);  // no gift is worth less than one before its factors
  ExpectCredited(seen, landed, gift["type"].get<std::string>(), amount);
  EXPECT_EQ(landed["exceptions"], 0);

  // The stork's event once: the engine's line, and firebase's bare count and its line.
  const auto lines = AnalyticsLines("Stork");
  const std::map<std::pair<std::string, bool>, int> once = {
      {{"engine", true}, 1}, {{"firebase", false}, 1}, {{"firebase", true}, 1}};
  EXPECT_EQ(lines, once);
}

TEST_F(FarmLifeScenario, APackageIsCollectedFromItsBubbleAndTheNextIsArmed) {
  const ScenarioRun run = Play("package_collect.txt");
  ASSERT_EQ(run.exitCode, 0) << run.out;
  ASSERT_EQ(run.states.size(), 3u) << run.out;
  const Json& open = run.states[0];
  const Json& collected = run.states[1];

  const Json& views = open["ui"]["views"];
  EXPECT_NE(std::find(views.begin(), views.end(), "DeliveryPackageView"), views.end()) << views.dump();
  EXPECT_EQ(open["packages"]["listed"], 1);
  EXPECT_TRUE(open["packages"]["collected"].empty());

  EXPECT_EQ(collected["packages"]["listed"], 0);
  ASSERT_EQ(collected["packages"]["collected"].size(), 1u) << collected.dump();
  const Json& package = collected["packages"]["collected"][0];
  ExpectCredited(open, collected, package["type"].get<std::string>(), package["amount"].get<double>());
  EXPECT_GT(collected["packages"]["nextIn"].get<double>(), 0.0);
  EXPECT_TRUE(collected["ui"]["views"].empty());
  EXPECT_EQ(collected["exceptions"], 0);
}

}  // namespace
