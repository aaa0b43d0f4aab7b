// The player's data folder is the owner's only when the game makes it, whatever the umask;
// folders above it and folders that were there already keep their modes.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/platform/Paths.h"
#include "engine/platform/PlatformTestFolders.h"

namespace {

namespace fs = std::filesystem;
using platformtest::ScopedEnv;
using platformtest::TempFolder;

mode_t ModeOf(const fs::path& p) {
  struct stat st {};
  EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
  return st.st_mode & 07777;
}

class PathsPrivateFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Paths::Reset();
    oldMask = ::umask(0);
  }
  void TearDown() override {
    ::umask(oldMask);
    engine::Paths::Reset();
  }
  mode_t oldMask = 0;
  TempFolder temp;
  ScopedEnv home{"HOME", (temp / "home").string()};
  ScopedEnv xdg{"XDG_DATA_HOME", std::nullopt};
};

TEST_F(PathsPrivateFolder, TheDataFolderAndItsSubfoldersAreMadeOwnerOnly) {
  const fs::path data = engine::Paths::DataFolder();
  EXPECT_EQ(ModeOf(data), 0700u);
  EXPECT_EQ(ModeOf(engine::Paths::PersistentDataFolder()), 0700u);
  EXPECT_EQ(ModeOf(engine::Paths::TemporaryCacheFolder()), 0700u);
  // .local and share are the system's business.
  EXPECT_EQ(ModeOf(temp / "home/.local/share"), 0777u);
}

TEST_F(PathsPrivateFolder, AFolderThatWasThereKeepsItsMode) {
  fs::create_directories(temp / "mine");
  ::chmod((temp / "mine").c_str(), 0755);
  engine::Paths::SetDataFolder(temp / "mine/");
  EXPECT_TRUE(fs::is_directory(engine::Paths::DataFolder()));
  EXPECT_EQ(ModeOf(temp / "mine"), 0755u);

  // A umask may take the owner's own bits; the folder still comes out 0700.
  std::error_code ec;
  ::umask(0277);
  EXPECT_TRUE(engine::Paths::CreatePrivateFolder(temp / "made/", ec)) << ec.message();
  ::umask(0);
  EXPECT_EQ(ModeOf(temp / "made"), 0700u);
  // A file in the way is an error, not a folder.
  std::FILE* file = std::fopen((temp / "file").c_str(), "w");
  ASSERT_TRUE(file);
  std::fclose(file);
  EXPECT_FALSE(engine::Paths::CreatePrivateFolder(temp / "file", ec));
  EXPECT_TRUE(ec);
}

}  // namespace
