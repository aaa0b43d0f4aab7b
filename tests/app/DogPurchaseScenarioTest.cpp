// The kennel played by touch through scripted headless runs: the order-2 dog bought with
// exactly its built-in price and put in use, and the same taps one biscuit short.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/Paths.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/platform/Resources.h"
#include "engine/platform/SqlitePreferencesStore.h"
#include "game/core/DatabaseManager.h"
#include "game/core/MetaLoader.h"
#include "tests/app/ScenarioRun.h"

namespace fs = std::filesystem;

namespace {

using scenario::ScenarioRun;

// The order-2 dog as the shipped "[DRAGONS]" rows give it (DogName, ID, Status, Cost,
// OrderID, ...); a price of -1 when there is none.
struct ShippedDog {
  std::string name;
  // Both tests assert a price above zero first, so a missing row stops them before anything is
  // seeded or played.
  double price = -1;
};

// Skips lines up to the section mark, drops the heading, then scans rows until "[END]" for the one
// whose fifth cell is 2. A row "Rex,7,0,500,2" would give the name Rex and the price 500. A
// missing resource, section or row gives the default value instead.
ShippedDog OrderTwoDog() {
  const auto text = engine::FolderResources(engine::Paths::SourceAssetsFolder()).LoadText(MetaLoader::kResourceName);
  if (!text) return {};
  std::istringstream in(*text);
  bool dogs = false;
  for (std::string line; std::getline(in, line);) {
    // getline leaves the carriage return of a CRLF file in place, and it would cling to the last
    // cell, making "2\r" differ from "2".
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!dogs) {
      // The inner getline swallows the heading, so the next pass of the loop starts at the first
      // data row.
      if (line.rfind("[DRAGONS]", 0) == 0) dogs = std::getline(in, line).good();  // past the heading
      continue;
    }
    if (line.rfind("[END]", 0) == 0) break;
    std::vector<std::string> cells;
    std::istringstream row(line);
    for (std::string cell; std::getline(row, cell, ',');) cells.push_back(cell);
    // The size check comes first because cell 4 is read next. The order is compared as text, so 12
    // or 20 does not match.
    if (cells.size() > 4 && cells[4] == "2") return {cells[0], std::stod(cells[3])};
  }
  return {};
}

class DogPurchaseScenario : public ::testing::Test {
 protected:
  fs::path data = scenario::ScratchFolder("dogs");
  void SetUp() override { fs::remove_all(data); }
  void TearDown() override { fs::remove_all(data); }

  void Seed(double biscuits) {
    scenario::SeedStore(data, [&] { DatabaseManager::SetDouble("GoldenBiscuitNew", biscuits); });
  }

  // Per sink, the events of that name that carry a dog (firebase also gets each one bare
  // first, as every event with parameters); each must name the order-2 dog.
  std::map<std::string, int> EventsPerSink(const std::string& name) const {
    // A sink gets an entry only once an event has matched, so an empty map means that no sink
    // recorded such an event.
    std::map<std::string, int> counts;
    std::ifstream in(data / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) {
      // With exceptions turned off, a malformed line yields a discarded value and is skipped
      // instead of ending the test.
      const auto event = nlohmann::json::parse(line, nullptr, false);
      if (event.is_discarded() || event.value("name", "") != name || !event.contains("params")) continue;
      const auto& params = event["params"];
      // Either key marks the full event. One that has Free but no DogName is still counted, and
      // then fails the name check below.
      if (!params.contains("DogName") && !params.contains("Free")) continue;
      ++counts[event.value("sink", "")];
      EXPECT_EQ(params.value("DogName", ""), dog.name) << line;
    }
    return counts;
  }

  // What the run left in the data folder's store.
  template <class Read>
  auto Stored(Read read) const {
    // The store is current only while the read runs. The result is copied into a local first, so
    // it outlives the store, and the test leaves no store set behind it.
    auto store = std::make_shared<engine::SqlitePreferencesStore>(data);
    engine::PreferencesStore::SetCurrent(store);
    const auto value = read();
    engine::PreferencesStore::SetCurrent(nullptr);
    return value;
  }

  // Must stay declared before price: members are initialised in declaration order, and price reads
  // from this one.
  const ShippedDog dog = OrderTwoDog();
  const double price = dog.price;
};

bool Lists(const nlohmann::ordered_json& views, const std::string& name) {
  for (const auto& v : views)
    if (v == name) return true;
  return false;
}

TEST_F(DogPurchaseScenario, TheOrderTwoDogIsBoughtWithItsExactPriceAndPutInUse) {
  ASSERT_GT(price, 0) << "the scenario needs a priced order-2 dog";
  // Seeding the exact price tests the boundary: a dog costing 500 must be sold to a player holding
  // 500, leaving 0.
  Seed(price);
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
  EXPECT_EQ(Stored([] { return DatabaseManager::GetInt("DogPurchasedKey2", 0); }), 1);
  // The fallback of -1 keeps a missing key from passing as a balance of zero.
  EXPECT_DOUBLE_EQ(Stored([] { return DatabaseManager::GetDouble("GoldenBiscuitNew", -1); }), 0);

  // Whole maps are compared, so a repeated event, a missing sink or an unexpected third sink fails
  // the check.
  const std::map<std::string, int> once = {{"engine", 1}, {"firebase", 1}};
  EXPECT_EQ(EventsPerSink("Dragon_Purchased"), once);
  EXPECT_EQ(EventsPerSink("Dragon_Selected"), once);
}

TEST_F(DogPurchaseScenario, OneBiscuitShortTheShopOpensAndNothingIsCharged) {
  ASSERT_GT(price, 0) << "the scenario needs a priced order-2 dog";
  // The other side of the boundary: for a price of 500 the player holds 499, and that balance must
  // still be there at the end.
  Seed(price - 1);
  const ScenarioRun run = scenario::Play("dog_purchase_short.txt", data, "--now 2030-01-01T00:00:00Z");
  ASSERT_EQ(run.exitCode, 0) << run.out;
  ASSERT_GE(run.states.size(), 1u) << run.out;
  const auto& state = run.states[0];
  EXPECT_EQ(state["goldenBiscuits"], price - 1);
  EXPECT_EQ(state["dogs"]["owned"], nlohmann::ordered_json::parse("[1]"));
  EXPECT_EQ(state["dogs"]["inUse"], 1);
  EXPECT_EQ(state["ui"]["tab"], int(5)) << "the Build tab";
  EXPECT_TRUE(Lists(state["views"], "ShopNewView")) << state["views"].dump();
  EXPECT_FALSE(Lists(state["views"], "DogHouseView")) << state["views"].dump();
  EXPECT_TRUE(EventsPerSink("Dragon_Purchased").empty());
  EXPECT_DOUBLE_EQ(Stored([] { return DatabaseManager::GetDouble("GoldenBiscuitNew", -1); }), price - 1);
  // Checks for the key itself, which is stricter than reading a value: even a stored 0 would fail.
  EXPECT_FALSE(Stored([] { return DatabaseManager::HasKey("DogPurchasedKey2"); }));
}

}  // namespace
