// The kennel played by touch through scripted headless runs: the order-2 dog bought with
// exactly its price and put in use, and the same taps one biscuit short.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "engine/platform/PreferencesStore.h"
#include "engine/platform/SqlitePreferencesStore.h"
#include "game/core/DatabaseManager.h"
#include "tests/app/ScenarioRun.h"

namespace fs = std::filesystem;

namespace {

using scenario::ScenarioRun;

// The built-in price of the order-2 dog ("[DRAGONS]").
constexpr double kOrderTwoPrice = 100;

class DogPurchaseScenario : public ::testing::Test {
 protected:
  fs::path data = scenario::ScratchFolder("dogs");
  void SetUp() override { fs::remove_all(data); }
  void TearDown() override { fs::remove_all(data); }

  void Seed(double biscuits) {
    fs::create_directories(data);
    auto store = std::make_shared<engine::SqlitePreferencesStore>(data);
    engine::PreferencesStore::SetCurrent(store);
    DatabaseManager::SetBool("ClickerTutorialCompletedKey", true);
    DatabaseManager::SetDouble("GoldenBiscuitNew", biscuits);
    store->Save();
    engine::PreferencesStore::SetCurrent(nullptr);
  }

  // Per sink, the events of that name that carry the dog's name.
  std::map<std::string, int> EventsPerSink(const std::string& name) const {
    std::map<std::string, int> counts;
    std::ifstream in(data / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) {
      const auto event = nlohmann::json::parse(line, nullptr, false);
      if (event.is_discarded() || event.value("name", "") != name) continue;
      if (event.contains("params") && event["params"].contains("DogName")) ++counts[event.value("sink", "")];
    }
    return counts;
  }
};

TEST_F(DogPurchaseScenario, TheOrderTwoDogIsBoughtWithItsExactPriceAndPutInUse) {
  Seed(kOrderTwoPrice);
  const ScenarioRun run = scenario::Play("dog_purchase.txt", data, "--now 2030-01-01T00:00:00Z");
  ASSERT_EQ(run.exitCode, 0) << run.out;
  ASSERT_GE(run.states.size(), 2u) << run.out;
  const auto& bought = run.states[0];
  EXPECT_EQ(bought["goldenBiscuits"], 0);
  EXPECT_EQ(bought["dogs"]["owned"], nlohmann::ordered_json::parse("[1, 2]"));
  EXPECT_EQ(bought["dogs"]["inUse"], 1) << "buying does not change the dog in use";

  const auto& used = run.states[1];
  EXPECT_EQ(used["dogs"]["inUse"], 2);
  EXPECT_EQ(used["dogs"]["saved"], 2);
  EXPECT_EQ(used["ui"]["tab"], -1);
  EXPECT_EQ(used["dogs"]["farmDog"]["order"], 2) << "the chosen dog has come out of the cave";
  EXPECT_EQ(used["dogs"]["farmDog"]["count"], 1);
  EXPECT_EQ(used["exceptions"], 0);

  const std::map<std::string, int> once = {{"engine", 1}, {"firebase", 1}};
  EXPECT_EQ(EventsPerSink("Dragon_Purchased"), once);
  EXPECT_EQ(EventsPerSink("Dragon_Selected"), once);
}

TEST_F(DogPurchaseScenario, OneBiscuitShortTheShopOpensAndNothingIsCharged) {
  Seed(kOrderTwoPrice - 1);
  const ScenarioRun run = scenario::Play("dog_purchase_short.txt", data, "--now 2030-01-01T00:00:00Z");
  ASSERT_EQ(run.exitCode, 0) << run.out;
  ASSERT_GE(run.states.size(), 1u) << run.out;
  const auto& state = run.states[0];
  EXPECT_EQ(state["goldenBiscuits"], kOrderTwoPrice - 1);
  EXPECT_EQ(state["dogs"]["owned"], nlohmann::ordered_json::parse("[1]"));
  EXPECT_EQ(state["ui"]["tab"], int(5)) << "the Build tab, now showing the shop";
  EXPECT_TRUE(EventsPerSink("Dragon_Purchased").empty());
}

}  // namespace
