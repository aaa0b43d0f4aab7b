// The pet story played by touch through scripted headless runs: a player who has bought a
// dog and holds exactly the pet's price in biscuits follows the story from its bubble, hires
// the detective, unlocks and shares the pet and ends in the kennel; one biscuit short, the
// detective opens the shop.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/Paths.h"
#include "engine/platform/Resources.h"
#include "game/core/DatabaseManager.h"
#include "game/core/MetaLoader.h"
#include "tests/app/ScenarioRun.h"

namespace fs = std::filesystem;

namespace {

using scenario::ScenarioRun;

// The pet's price as the shipped "[DRAGONS]" row of ID 15 gives it; -1 when there is none.
double PetPrice() {
  // Reading the shipped table instead of a fixed number lets the seeded purse follow any change of
  // the price.
  const auto text = engine::FolderResources(engine::Paths::SourceAssetsFolder()).LoadText(MetaLoader::kResourceName);
  if (!text) return -1;
  std::istringstream in(*text);
  bool dogs = false;
  for (std::string line; std::getline(in, line);) {
    // getline keeps the carriage return of a CRLF file, which would otherwise stay on the row's
    // last cell.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!dogs) {
      // One condition finds the section and also reads the line after its marker, so that line is
      // passed over and the rows start with the next one.
      dogs = line.rfind("[DRAGONS]", 0) == 0 && std::getline(in, line).good();
      continue;
    }
    // Stopping here keeps a row numbered 15 in a later section from being taken for the pet.
    if (line.rfind("[END]", 0) == 0) break;
    std::vector<std::string> cells;
    std::istringstream row(line);
    for (std::string cell; std::getline(row, cell, ',');) cells.push_back(cell);
    // The ID is the second cell and the price the fourth, so a row "a,15,b,200" gives 200. The
    // size check comes first because a short row has no fourth cell.
    if (cells.size() > 3 && cells[1] == "15") return std::stod(cells[3]);
  }
  return -1;
}

bool Lists(const nlohmann::ordered_json& views, const std::string& name) {
  for (const auto& v : views)
    if (v == name) return true;
  return false;
}

// Each test gets a new fixture and an emptied folder. Seed must come before Play, and Events after
// it, since it reads what the run left in the folder.
class ViralityScenario : public ::testing::Test {
 protected:
  fs::path data = scenario::ScratchFolder("virality");
  void SetUp() override { fs::remove_all(data); }
  void TearDown() override { fs::remove_all(data); }

  // A paid dog bought before, so the story is offered at the launch.
  void Seed(double biscuits) {
    scenario::SeedStore(data, [&] {
      DatabaseManager::SetInt("DogPurchasedKey2", 1);
      DatabaseManager::SetDouble("GoldenBiscuitNew", biscuits);
    });
  }
  // The engine sink's events of that name.
  std::vector<nlohmann::json> Events(const std::string& name) const {
    std::vector<nlohmann::json> out;
    // The sink is filtered because one event can be recorded by several sinks, which would upset
    // the exact counts below.
    for (const auto& event : scenario::AnalyticsEvents(data))
      if (event.value("sink", "") == "engine" && event.value("name", "") == name) out.push_back(event);
    return out;
  }

  // A missing row leaves -1 here, which the first assertion of each test turns into a failure
  // before anything is seeded.
  const double price = PetPrice();
};

// Seeding exactly the price makes both sides of the purchase visible: the pet is owned and the
// purse ends at 0. The states are read in script order: puzzle, solved, shared, kennel.
TEST_F(ViralityScenario, TheStoryTheDetectiveTheUnlockAndTheShareGiveThePet) {
  ASSERT_GT(price, 0) << "the scenario needs a priced pet";
  Seed(price);
  const ScenarioRun run = scenario::Play("virality_pet.txt", data, "--now 2030-01-01T10:00:00Z");
  ASSERT_EQ(run.exitCode, 0) << run.out;
  ASSERT_GE(run.states.size(), 4u) << run.out;

  const auto& puzzle = run.states[0];
  EXPECT_TRUE(Lists(puzzle["views"], "ViralityPuzzleView")) << puzzle["views"].dump();
  // The whole object is compared, so an added or missing key fails as well as a wrong value.
  EXPECT_EQ(puzzle["virality"], nlohmann::ordered_json::parse(
                                    R"({"offered": true, "story": true, "found": 1, "claimed": 0, "pet": false})"));

  const auto& solved = run.states[1];
  EXPECT_EQ(solved["virality"]["found"], 6);
  EXPECT_EQ(solved["virality"]["claimed"], 6);
  EXPECT_EQ(solved["virality"]["pet"], true);
  EXPECT_EQ(solved["goldenBiscuits"], 0);
  EXPECT_EQ(Events("Zovad_Puzzle").size(), 6u);

  const auto& shared = run.states[2];
  EXPECT_TRUE(Lists(shared["views"], "ShareUnlockedNewPet")) << shared["views"].dump();
  // One share: the picture's copy beside its text, subject first.
  std::vector<fs::path> texts, pictures;
  // Whatever is not a .txt counts as a picture, so a stray file in the folder breaks the count of
  // one.
  for (const auto& entry : fs::directory_iterator(data / "Shared"))
    (entry.path().extension() == ".txt" ? texts : pictures).push_back(entry.path());
  ASSERT_EQ(texts.size(), 1u);
  ASSERT_EQ(pictures.size(), 1u);
  std::ifstream text(texts[0]);
  std::string subject;
  std::getline(text, subject);
  EXPECT_EQ(subject, "*Brackenmoor* : Just Unlocked Zovad!");
  // Only the byte counts are compared, which shows the copy is complete without decoding it.
  EXPECT_EQ(fs::file_size(pictures[0]), fs::file_size(data / "persistent" / "unlockedPetImageName"));
  ASSERT_EQ(shared["shares"].size(), 1u) << shared.dump();
  EXPECT_EQ(shared["shares"][0]["subject"], "*Brackenmoor* : Just Unlocked Zovad!");
  EXPECT_EQ(shared["shares"][0]["ok"], true);
  EXPECT_EQ(shared["shares"][0]["file"], pictures[0].filename().string());
  EXPECT_EQ(Events("Share_Zovad").size(), 1u);
  EXPECT_TRUE(fs::exists(data / "persistent" / "unlockedPetImageName"));

  const auto& kennel = run.states[3];
  EXPECT_TRUE(Lists(kennel["views"], "DogHouseView")) << kennel["views"].dump();
  EXPECT_FALSE(Lists(kennel["views"], "ShareUnlockedNewPet"));
  const auto bought = Events("Dragon_Purchased");
  // The count is asserted, not just expected, because the next line indexes the first event.
  ASSERT_EQ(bought.size(), 1u) << "the free unlock of an owned pet gives nothing";
  EXPECT_EQ(bought[0]["params"].value("DogName", ""), "Zovad");
  EXPECT_EQ(kennel["exceptions"], 0);
}

// With a price of 200 the purse holds 199 and must still hold 199 afterwards: the first piece
// stays found, none is claimed and no purchase is recorded.
TEST_F(ViralityScenario, OneBiscuitShortTheDetectiveOpensTheShopAndNothingChanges) {
  ASSERT_GT(price, 0) << "the scenario needs a priced pet";
  Seed(price - 1);
  const ScenarioRun run = scenario::Play("virality_pet_short.txt", data, "--now 2030-01-01T10:00:00Z");
  ASSERT_EQ(run.exitCode, 0) << run.out;
  ASSERT_GE(run.states.size(), 1u) << run.out;
  const auto& state = run.states[0];
  EXPECT_TRUE(Lists(state["views"], "ShopNewView")) << state["views"].dump();
  EXPECT_EQ(state["goldenBiscuits"], price - 1);
  EXPECT_EQ(state["virality"]["found"], 1);
  EXPECT_EQ(state["virality"]["claimed"], 0);
  EXPECT_EQ(state["virality"]["pet"], false);
  EXPECT_TRUE(Events("Zovad_Puzzle").empty());
  EXPECT_TRUE(Events("Dragon_Purchased").empty());
}

}  // namespace
