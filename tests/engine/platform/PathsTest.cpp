/*
 * Checks which source wins for each of the game's folders, and which folders are created when they
 * are asked for. The settings are static and outlive a test, so the fixture resets them before and
 * after each one. It also points HOME into a temporary folder, which keeps the tests away from the
 * real player's data.
 */
#include <gtest/gtest.h>

#include "engine/platform/Paths.h"
#include "engine/platform/PlatformTestFolders.h"

namespace {

namespace fs = std::filesystem;
using platformtest::ScopedEnv;
using platformtest::TempFolder;

class PathsTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Paths::Reset(); }
  void TearDown() override { engine::Paths::Reset(); }

  TempFolder temp;
  // Built from temp, which therefore has to be declared first.
  ScopedEnv home{"HOME", (temp / "home").string()};
  ScopedEnv xdg{"XDG_DATA_HOME", std::nullopt};
  // The variables are removed for the test, so values set on the developer's machine cannot decide
  // the outcome.
  ScopedEnv assets{"MARROWBY_ASSETS", std::nullopt};
};

TEST_F(PathsTest, DataFolderPrefersExplicitThenXdgThenHome) {
  EXPECT_EQ(engine::Paths::DataFolder(), temp / "home/.local/share/marrowby");
  {
    // XDG asks that a relative value be ignored.
    ScopedEnv relative("XDG_DATA_HOME", "relative/data");
    EXPECT_EQ(engine::Paths::DataFolder(), temp / "home/.local/share/marrowby");
  }
  // Lives until the end of the test, unlike the one in the block above, so it is what remains once
  // the explicit folder is cleared.
  ScopedEnv set("XDG_DATA_HOME", (temp / "xdg").string());
  EXPECT_EQ(engine::Paths::DataFolder(), temp / "xdg/marrowby");
  engine::Paths::SetDataFolder(temp / "explicit");
  EXPECT_EQ(engine::Paths::DataFolder(), temp / "explicit");
  // An empty path clears the explicit setting instead of naming a folder.
  engine::Paths::SetDataFolder({});
  EXPECT_EQ(engine::Paths::DataFolder(), temp / "xdg/marrowby");
  EXPECT_TRUE(fs::is_directory(temp / "xdg/marrowby"));
}

TEST_F(PathsTest, PersistentAndCacheFoldersFollowTheDataFolderUnlessSet) {
  engine::Paths::SetDataFolder(temp / "data");
  EXPECT_EQ(engine::Paths::PersistentDataFolder(), temp / "data/persistent");
  EXPECT_EQ(engine::Paths::TemporaryCacheFolder(), temp / "data/cache");
  EXPECT_TRUE(fs::is_directory(temp / "data/persistent"));
  EXPECT_TRUE(fs::is_directory(temp / "data/cache"));

  // Folders set this way are used as they are, with no "persistent" or "cache" added and no tie to
  // the data folder.
  engine::Paths::SetPersistentDataFolder(temp / "keep");
  engine::Paths::SetTemporaryCacheFolder(temp / "lose");
  EXPECT_EQ(engine::Paths::PersistentDataFolder(), temp / "keep");
  EXPECT_EQ(engine::Paths::TemporaryCacheFolder(), temp / "lose");
  EXPECT_TRUE(fs::is_directory(temp / "lose"));
}

TEST_F(PathsTest, RelativeSettingIsFixedAgainstTheWorkingFolder) {
  engine::Paths::SetAssetsFolder("some/./assets");
  // The result is absolute and the "./" is gone.
  EXPECT_EQ(engine::Paths::AssetsFolder(), fs::current_path() / "some/assets");
}

TEST_F(PathsTest, AssetsFolderPrefersExplicitThenEnvThenBesideExecutableThenSourceTree) {
  fs::path bin = temp / "pkg/bin";
  fs::create_directories(bin);
  engine::Paths::SetExecutableFolder(bin);
  // No assets folder exists near the executable yet, so the search falls through to the source
  // tree.
  EXPECT_EQ(engine::Paths::AssetsFolder(), engine::Paths::SourceAssetsFolder());

  fs::create_directories(temp / "pkg/assets");
  // The parent of the executable's folder counts too, but gives way once the executable's own
  // folder has assets.
  EXPECT_EQ(engine::Paths::AssetsFolder(), temp / "pkg/assets");
  fs::create_directories(bin / "assets");
  EXPECT_EQ(engine::Paths::AssetsFolder(), bin / "assets");

  // This folder is never created, yet it wins: the variable is taken at its word, while the
  // folders near the executable count only if they exist.
  ScopedEnv env("MARROWBY_ASSETS", (temp / "env-assets").string());
  EXPECT_EQ(engine::Paths::AssetsFolder(), temp / "env-assets");
  engine::Paths::SetAssetsFolder(temp / "explicit-assets");
  EXPECT_EQ(engine::Paths::AssetsFolder(), temp / "explicit-assets");
  EXPECT_FALSE(fs::exists(temp / "explicit-assets")) << "assets are only read, never created";
}

}  // namespace
