// The permit shop played by touch: the housing permit bought with exactly its price from the
// shop's building, and the same taps one golden wool short.

#include <gtest/gtest.h>

#include <filesystem>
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

constexpr double kHousingPermitCost = 250;  // permit 1 of the shipped "[PERMITS]"
constexpr int kRobotBuildersMaximum = 10;    // epic research 7's TotalUpgrades
constexpr const char* kNow = "--now 2030-01-01T00:00:00Z";

class PermitPurchaseScenario : public ::testing::Test {
 protected:
  fs::path data = scenario::ScratchFolder("permits");
  void SetUp() override { fs::remove_all(data); }
  void TearDown() override { fs::remove_all(data); }

  void Seed(double goldenWool) {
    scenario::SeedStore(data, [&] { DatabaseManager::SetDouble("GoldenWoolNew", goldenWool); });
  }

  // Per sink, the "Permit_Purchased" lines that carry a permit; each must name the housing one.
  std::map<std::string, int> PurchasesPerSink() const {
    std::map<std::string, int> counts;
    for (const auto& event : scenario::AnalyticsEvents(data)) {
      if (event.value("name", "") != "Permit_Purchased" || !event.contains("params")) continue;
      if (!event["params"].contains("Permit")) continue;
      ++counts[event.value("sink", "")];
      EXPECT_EQ(event["params"]["Permit"], "HousingPermit") << event.dump();
    }
    return counts;
  }

  template <class Read>
  auto Stored(Read read) const {
    auto store = std::make_shared<engine::SqlitePreferencesStore>(data);
    engine::PreferencesStore::SetCurrent(store);
    const auto value = read();
    engine::PreferencesStore::SetCurrent(nullptr);
    return value;
  }
};

const nlohmann::ordered_json* PermitOf(const nlohmann::ordered_json& state, int id) {
  for (const auto& permit : state["permits"])
    if (permit["id"] == id) return &permit;
  return nullptr;
}

bool Lists(const nlohmann::ordered_json& views, const std::string& name) {
  for (const auto& v : views)
    if (v == name) return true;
  return false;
}

TEST_F(PermitPurchaseScenario, TheHousingPermitIsBoughtWithItsExactPrice) {
  Seed(kHousingPermitCost);
  const ScenarioRun run = scenario::Play("permit_purchase.txt", data, kNow);
  ASSERT_EQ(run.exitCode, 0) << run.out;
  ASSERT_GE(run.states.size(), 1u) << run.out;
  const auto& state = run.states[0];
  EXPECT_EQ(state["goldenWool"], 0);
  const auto* permit = PermitOf(state, 1);
  ASSERT_NE(permit, nullptr) << state["permits"].dump();
  EXPECT_EQ((*permit)["bought"], true);
  EXPECT_EQ((*permit)["cost"], kHousingPermitCost);
  // Epic research 7 (the permit's) at its maximum: the table's 10 upgrades.
  EXPECT_EQ((*permit)["epicLevel"], kRobotBuildersMaximum);
  EXPECT_EQ(state["research"]["epic"][6], kRobotBuildersMaximum);
  EXPECT_EQ(PermitOf(state, 2)->at("bought"), false);
  EXPECT_EQ(PermitOf(state, 2)->at("epicLevel"), 0);
  // The tap on the building pans the camera towards the shop, zooming in from the launch's 18
  // towards the shop's 15.
  EXPECT_LT(state["camera"]["fov"].get<float>(), 17.0f) << state["camera"].dump();
  EXPECT_GE(state["camera"]["fov"].get<float>(), 15.0f) << state["camera"].dump();
  EXPECT_EQ(state["exceptions"], 0);
  EXPECT_EQ(Stored([] { return DatabaseManager::GetBool("PermitPurchasedKey1", false); }), true);
  EXPECT_DOUBLE_EQ(Stored([] { return DatabaseManager::GetDouble("GoldenWoolNew", -1); }), 0);
  const std::map<std::string, int> once = {{"engine", 1}, {"firebase", 1}};
  EXPECT_EQ(PurchasesPerSink(), once);
}

TEST_F(PermitPurchaseScenario, OneGoldenWoolShortTheShopOpensAndNothingIsDeducted) {
  Seed(kHousingPermitCost - 1);
  const ScenarioRun run = scenario::Play("permit_purchase.txt", data, kNow);
  ASSERT_EQ(run.exitCode, 0) << run.out;
  ASSERT_GE(run.states.size(), 1u) << run.out;
  const auto& state = run.states[0];
  EXPECT_EQ(state["goldenWool"], kHousingPermitCost - 1);
  EXPECT_EQ(PermitOf(state, 1)->at("bought"), false);
  EXPECT_TRUE(Lists(state["views"], "ShopNewView")) << state["views"].dump();
  EXPECT_TRUE(PurchasesPerSink().empty());
  EXPECT_FALSE(Stored([] { return DatabaseManager::HasKey("PermitPurchasedKey1"); }));
}

}  // namespace
