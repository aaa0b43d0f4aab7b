// The farm's menus, the silos' time away, a relaunch and the first launch over an older
// build's store, as outside checks see them: scripted headless runs on seeded data folders.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/platform/Paths.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/platform/SqlitePreferencesStore.h"
#include "game/core/Constants.h"
#include "game/core/DatabaseManager.h"
#include "game/core/Utility.h"
#include "tests/app/ScenarioRun.h"

namespace fs = std::filesystem;

namespace {

using scenario::ScenarioRun;

constexpr const char* kNow = "--now 2030-01-01T00:00:00Z";

// A cell of a section of the shipped data tables: the row whose first column is `level`,
// column `column` (0 the first).
double TableCell(const std::string& section, int level, int column) {
  std::ifstream in(engine::Paths::SourceAssetsFolder() / "Files" / "metaData.txt");
  std::string line;
  bool inSection = false;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind(section, 0) == 0) {
      inSection = true;
      continue;
    }
    if (!inSection) continue;
    if (line.rfind("[END]", 0) == 0) break;
    std::vector<std::string> cells;
    std::stringstream row(line);
    for (std::string cell; std::getline(row, cell, ',');) cells.push_back(cell);
    if (cells.size() > std::size_t(column) && cells[0] == std::to_string(level)) return std::stod(cells[std::size_t(column)]);
  }
  ADD_FAILURE() << "no cell " << column << " of level " << level << " in " << section;
  return 0.0;
}

class FarmStartupScenario : public ::testing::Test {
 protected:
  fs::path data = scenario::ScratchFolder("farm");
  void SetUp() override { fs::remove_all(data); }
  void TearDown() override {
    engine::PreferencesStore::SetCurrent(nullptr);
    fs::remove_all(data);
  }

  // Opens the folder's store for `write`, then commits and closes it.
  void WithStore(const std::function<void(engine::SqlitePreferencesStore&)>& write) {
    fs::create_directories(data);
    auto store = std::make_shared<engine::SqlitePreferencesStore>(data);
    engine::PreferencesStore::SetCurrent(store);
    write(*store);
    store->Save();
    engine::PreferencesStore::SetCurrent(nullptr);
  }
  // The player has finished the first-time tutorial, plus the test's own values.
  void Seed(const std::function<void()>& values = {}) {
    WithStore([&](engine::SqlitePreferencesStore&) {
      DatabaseManager::SetBool("ClickerTutorialCompletedKey", true);
      if (values) values();
    });
  }

  ScenarioRun Play(const std::string& script, const std::string& flags = kNow) {
    ScenarioRun run = scenario::Play(script, data, flags);
    EXPECT_EQ(run.exitCode, 0) << run.out;
    return run;
  }
};

// --- farm_menus and restart_keeps_state -------------------------------------------------

void ExpectInsideBounds(const nlohmann::ordered_json& camera) {
  const auto& b = camera["bounds"];
  constexpr double kSlack = 1e-3;  // the elastic return eases in
  EXPECT_GE(camera["x"].get<double>(), b["minX"].get<double>() - kSlack) << camera;
  EXPECT_LE(camera["x"].get<double>(), b["maxX"].get<double>() + kSlack) << camera;
  EXPECT_GE(camera["y"].get<double>(), b["minY"].get<double>() - kSlack) << camera;
  EXPECT_LE(camera["y"].get<double>(), b["maxY"].get<double>() + kSlack) << camera;
}

TEST_F(FarmStartupScenario, TheMenusBuildAndHireByTouchAndTheFarmRunsAfterwards) {
  constexpr double kSeedCash = 1'000'000;
  Seed([] { DatabaseManager::SetDouble("TotalCash", kSeedCash); });
  const ScenarioRun run = Play("farm_menus.txt");
  // The script's three states, then the quit's.
  ASSERT_EQ(run.states.size(), 4u) << run.out;
  const auto& bought = run.states[0];
  const auto& closed = run.states[1];
  const auto& later = run.states[2];

  // Every key after the shell's, in its order.
  const std::vector<std::string> keys = {"loaded", "train", "silos", "views", "payouts", "camera", "wallClock", "wipedOut"};
  auto key = bought.find("exceptions");
  ASSERT_NE(key, bought.end());
  for (const auto& expected : keys) {
    ++key;
    ASSERT_NE(key, bought.end()) << expected;
    EXPECT_EQ(key.key(), expected);
  }
  EXPECT_TRUE(bought["loaded"].get<bool>());

  EXPECT_EQ(bought["houseLevels"], nlohmann::json::parse("[3, 1, 0, 0]"));
  ASSERT_EQ(bought["vehicles"].size(), 2u) << bought["vehicles"];
  EXPECT_EQ(bought["vehicles"][0]["id"], 1);
  EXPECT_EQ(bought["vehicles"][0]["level"], 3);
  EXPECT_EQ(bought["vehicles"][1]["id"], 2);
  EXPECT_EQ(bought["vehicles"][1]["level"], 2);
  // Each price is the table's for the next building of that level: house 2 is the second
  // house at level 1, the others the first of theirs.
  const double prices = TableCell("HOUSE UPGRADES", 1, 3) + TableCell("HOUSE UPGRADES", 3, 2) +
                        TableCell("[VEHICLE UPGRADES]", 2, 2) + TableCell("[VEHICLE UPGRADES]", 3, 2);
  EXPECT_DOUBLE_EQ(bought["cash"].get<double>(), kSeedCash - prices);
  // The depot's hire page is the build page's sub-page while it is open.
  EXPECT_EQ(bought["views"], nlohmann::json::parse(R"(["BuildView", "ShippingDepotView"])"));
  EXPECT_EQ(closed["views"], nlohmann::json::array());
  EXPECT_EQ(closed["ui"]["tab"], -1);

  // The held button cloned, the sheep reached the houses and the train came with both cars.
  double held = 0;
  for (const auto& sheep : later["houseSheep"]) held += sheep.get<double>();
  EXPECT_GT(held, 0.0);
  EXPECT_GE(later["train"]["runs"].get<int>(), 1);
  EXPECT_EQ(later["train"]["cars"], nlohmann::json::parse("[1, 2]"));
  // The drag moved the camera, which has settled inside its bounds.
  EXPECT_TRUE(later["camera"]["x"] != closed["camera"]["x"] || later["camera"]["y"] != closed["camera"]["y"]);
  ExpectInsideBounds(later["camera"]);
  EXPECT_EQ(later["exceptions"], 0);
}

TEST_F(FarmStartupScenario, ARelaunchFindsTheFarmAsItWasLeft) {
  Seed([] { DatabaseManager::SetDouble("TotalCash", 1'000'000); });
  const ScenarioRun first = Play("farm_menus.txt");
  ASSERT_FALSE(first.states.empty()) << first.out;
  const auto& left = first.states.back();
  const std::string clock = left["wallClock"].get<std::string>();

  const ScenarioRun second = Play("restart_keeps_state.txt", "--now " + clock);
  ASSERT_FALSE(second.states.empty()) << second.out;
  const auto& back = second.states.front();
  EXPECT_TRUE(back["loaded"].get<bool>());
  for (const char* figure : {"goldenWool", "houseLevels", "houseSheep", "vehicles", "silos"})
    EXPECT_EQ(back[figure], left[figure]) << figure;
  // The script starts once the launch has completed: the farm has earned for the seconds
  // of the intro since it was assembled, and nothing was paid as time away.
  const double earned = back["cash"].get<double>() - left["cash"].get<double>();
  EXPECT_GE(earned, 0.0);
  EXPECT_LE(earned, back["cashPerSecond"].get<double>() * std::ceil(back["gameTime"].get<double>()) + 1e-6);
  EXPECT_TRUE(back["payouts"].empty());
}

// --- silo_time_away ---------------------------------------------------------------------

TEST_F(FarmStartupScenario, TimeAwayIsPaidOnceUpToTheSilosCap) {
  Seed([] {
    DatabaseManager::SetDouble("TotalCash", 100'000);
    DatabaseManager::SetDouble("HouseUtilizationKey1", TableCell("HOUSE UPGRADES", 1, 1));  // house 1 full
  });
  const ScenarioRun run = Play("silo_time_away.txt");
  ASSERT_EQ(run.states.size(), 5u) << run.out;
  const auto& built = run.states[0];
  const auto& back = run.states[1];
  const auto& collected = run.states[2];
  const auto& minute = run.states[3];

  EXPECT_EQ(built["silos"]["count"], 2);
  EXPECT_EQ(built["views"], nlohmann::json::array());
  const double cap = built["silos"]["capMinutes"].get<double>();
  EXPECT_DOUBLE_EQ(cap, TableCell("[SILOS INFO]", 2, 2) * 60.0);
  EXPECT_LT(cap, 120.0);  // two hours away is more than the cap

  EXPECT_EQ(back["views"], nlohmann::json::parse(R"(["SiloWelcomeBackView"])"));
  EXPECT_DOUBLE_EQ(back["silos"]["pendingMinutes"].get<double>(), cap);
  EXPECT_TRUE(back["payouts"].empty());

  // The collect button and the back key straight after it pay one payout.
  ASSERT_EQ(collected["payouts"].size(), 1u) << collected["payouts"];
  const auto& payout = collected["payouts"][0];
  EXPECT_DOUBLE_EQ(payout["minutes"].get<double>(), cap);
  EXPECT_EQ(payout["factor"], 1.0);
  EXPECT_GT(payout["cash"].get<double>(), 0.0);
  EXPECT_DOUBLE_EQ(collected["silos"]["pendingMinutes"].get<double>(), 0.0);
  EXPECT_EQ(collected["views"], nlohmann::json::array());
  EXPECT_GE(collected["cash"].get<double>(), back["cash"].get<double>() + payout["cash"].get<double>());

  // A minute away is too short to pay.
  EXPECT_EQ(minute["views"], nlohmann::json::array());
  EXPECT_EQ(minute["payouts"].size(), 1u);
  EXPECT_EQ(minute["exceptions"], 0);
}

// --- migration_start --------------------------------------------------------------------

const engine::DateTime kBoostTime(2029, 12, 31, 22, 15, 30, engine::DateTimeKind::Utc);

// The migration's backup file in the data folder's persistent part.
fs::path BackupFile(const fs::path& data) { return data / "persistent" / "playerStateData" / "PersistentPlayerState.txt"; }

class MigrationScenario : public FarmStartupScenario {
 protected:
  // An older build's store: the marker, typed keys, the old golden wool key, a boost date,
  // a raw entry and a key no catalogue names.
  void SeedLegacyStore(const std::function<void()>& more = {}) {
    WithStore([&](engine::SqlitePreferencesStore& store) {
      store.SetString(Utility::EncryptQTV(u"QTVperformanceUrl", Constants::kQTVEncryptionKey), u"https://example");
      DatabaseManager::SetBool("ClickerTutorialCompletedKey", true);
      DatabaseManager::SetDouble("TotalCash", 12.5);
      DatabaseManager::SetInt("HouseLevelKey1", 2);
      DatabaseManager::SetString("GoldenWool", "25");
      DatabaseManager::SetTime("DoubleCashForAdsBoostTimePassedKey", kBoostTime);
      store.SetInt(u"LowEndDevice", 1);
      DatabaseManager::SetInt("SomeRetiredCounter", 9);
      if (more) more();
    });
  }

  // The figures the old store held, on the state line after the first launch.
  void ExpectMigrated(const nlohmann::ordered_json& state, int woolLevel) {
    EXPECT_TRUE(state["wipedOut"].get<bool>());
    EXPECT_DOUBLE_EQ(state["cash"].get<double>(), 12.5);
    EXPECT_EQ(state["houseLevels"][0], 2);
    EXPECT_DOUBLE_EQ(state["goldenWool"].get<double>(), 25.0);
    EXPECT_EQ(state["woolLevel"], woolLevel);
    EXPECT_FALSE(state["tutorial"].get<bool>());
    EXPECT_FALSE(fs::exists(BackupFile(data)));
  }

  // What the store holds after the run.
  void ExpectStoreAfter(bool rawAndUncataloguedGone) {
    WithStore([&](engine::SqlitePreferencesStore& store) {
      EXPECT_EQ(DatabaseManager::GetTime("DoubleCashForAdsBoostTimePassedKey", engine::DateTime()), kBoostTime);
      if (rawAndUncataloguedGone) {
        EXPECT_FALSE(store.HasKey(u"LowEndDevice"));
        EXPECT_FALSE(DatabaseManager::HasKey("SomeRetiredCounter"));
        EXPECT_FALSE(DatabaseManager::HasQTVKey("QTVperformanceUrl"));
      }
    });
  }
};

TEST_F(MigrationScenario, AnOlderStoreIsMigratedOnceAtTheFirstLaunch) {
  SeedLegacyStore();
  const ScenarioRun run = Play("migration_start.txt");
  ASSERT_FALSE(run.states.empty()) << run.out;
  ExpectMigrated(run.states.front(), 1);
  EXPECT_EQ(run.states.front()["exceptions"], 0);
  ExpectStoreAfter(true);
}

TEST_F(MigrationScenario, AnUnreadableWoolLevelStartsAtTheFirst) {
  SeedLegacyStore([] { DatabaseManager::SetString("WoolLevel", "x"); });
  const ScenarioRun run = Play("migration_start.txt");
  ASSERT_FALSE(run.states.empty()) << run.out;
  ExpectMigrated(run.states.front(), 1);
  ExpectStoreAfter(true);
}

TEST_F(MigrationScenario, AnInterruptedMigrationComesBackFromItsFile) {
  // The earlier run cleared the store after writing its file, and stopped there.
  fs::create_directories(BackupFile(data).parent_path());
  std::ofstream(BackupFile(data)) << "WoolLevel,1\n"
                                  << "TotalCash,12.5\n"
                                  << "ClickerTutorialCompletedKey,1\n"
                                  << "HouseLevelKey1,2\n"
                                  << "DoubleCashForAdsBoostTimePassedKey," << kBoostTime.ToBinary() << "\n"
                                  << "GoldenWool,25\n";
  const ScenarioRun run = Play("migration_start.txt");
  ASSERT_FALSE(run.states.empty()) << run.out;
  ExpectMigrated(run.states.front(), 1);
  ExpectStoreAfter(false);
}

}  // namespace
