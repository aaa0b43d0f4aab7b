// The UI shell as outside checks see it: the shell played by touch through scripted headless
// runs, and the settings page in the system's language.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Texture.h"
#include "engine/image/Png.h"
#include "engine/platform/Files.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/platform/SqlitePreferencesStore.h"
#include "game/core/DatabaseManager.h"
#include "tests/app/ScenarioRun.h"

namespace fs = std::filesystem;

namespace {

using scenario::ScenarioRun;

class UiShellScenario : public ::testing::Test {
 protected:
  fs::path data = scenario::ScratchFolder("ui");
  void SetUp() override { fs::remove_all(data); }
  void TearDown() override { fs::remove_all(data); }

  // The player has finished the first-time tutorial.
  void SeedTutorialDone() {
    fs::create_directories(data);
    auto store = std::make_shared<engine::SqlitePreferencesStore>(data);
    engine::PreferencesStore::SetCurrent(store);
    DatabaseManager::SetBool("ClickerTutorialCompletedKey", true);
    store->Save();
    engine::PreferencesStore::SetCurrent(nullptr);
  }

  // The picture the script took: a 740 x 960 PNG.
  void ExpectPicture(const std::string& name) {
    const fs::path path = data / name;
    ASSERT_TRUE(fs::exists(path)) << path;
    const auto bytes = engine::DiskFiles().ReadBytes(path);
    engine::Texture picture;
    ASSERT_TRUE(engine::Png::Decode(bytes, picture));
    EXPECT_EQ(picture.width(), 740);
    EXPECT_EQ(picture.height(), 960);
  }
};

TEST_F(UiShellScenario, TheShellIsPlayedByTouchAndEndsInGermanWithNothingOpen) {
  SeedTutorialDone();
  const ScenarioRun run = scenario::Play("ui_shell.txt", data, "--now 2026-03-01T09:00:00");
  ASSERT_EQ(run.exitCode, 0) << run.out;
  ASSERT_GE(run.states.size(), 2u) << run.out;
  const auto& last = run.states[run.states.size() - 2];  // the script's state, before the run's own

  // Every key of the farm's state line in its order, then the shell's.
  const std::vector<std::string> keys = {
      "frames",      "gameTime",   "loadedTime",  "tutorial", "cash",       "cashPerSecond", "goldenWool",
      "spiritWool",  "builderOrbs", "woolLevel",  "houseLevels", "houseSheep", "houseCapacity", "runningSheep",
      "vehicles",    "woolPerMinute", "shippingCap", "scene",    "ui",         "sound",         "analytics",
      "exceptions"};
  auto key = last.begin();
  for (const auto& expected : keys) {
    ASSERT_NE(key, last.end()) << expected;
    EXPECT_EQ(key.key(), expected);
    ++key;
  }
  EXPECT_FALSE(last["tutorial"].get<bool>());
  EXPECT_EQ(last["ui"]["language"], "DE");
  EXPECT_TRUE(last["ui"]["views"].empty());
  EXPECT_EQ(last["ui"]["tab"], -1);
  // The house filled and its warning is still listed after its view was closed.
  EXPECT_GE(last["ui"]["bubbles"].get<int>(), 1);
  EXPECT_GT(last["sound"]["played"].get<int>(), 0);
  EXPECT_GT(last["analytics"].get<int>(), 0);
  EXPECT_EQ(last["exceptions"], 0);
  EXPECT_DOUBLE_EQ(last["houseSheep"][0].get<double>(), last["houseCapacity"][0].get<double>());
  ExpectPicture("ui_shell.png");
}

TEST_F(UiShellScenario, TheSettingsPageOpensInTheSystemsLanguage) {
  for (const char* code : {"AR", "ZH", "JP", "RU"}) {
    SCOPED_TRACE(code);
    fs::remove_all(data);
    SeedTutorialDone();
    const ScenarioRun run = scenario::Play("settings_page.txt", data, std::string("--system-language ") + code);
    ASSERT_EQ(run.exitCode, 0) << run.out;
    ASSERT_FALSE(run.states.empty());
    const auto& shown = run.states.front();
    EXPECT_EQ(shown["ui"]["language"], code);
    EXPECT_EQ(shown["ui"]["tab"], 3);  // the Menu tab
    EXPECT_EQ(shown["exceptions"], 0);
    ExpectPicture("settings_page.png");
  }
}

}  // namespace
