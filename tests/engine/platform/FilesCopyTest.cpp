/*
 * Checks that copying a file replaces the destination, creates missing folders and leaves the
 * destination alone when it fails. A typed fixture runs the shared tests once on the real disk and
 * once in memory. A separate test covers the in-memory kind's record of calls and its simulated
 * write failures.
 */
#include <gtest/gtest.h>

#include "engine/platform/Files.h"
#include "engine/platform/PlatformTestFolders.h"

namespace {

namespace fs = std::filesystem;

// The disk and the in-memory fake copy alike.
template <class T>
class FilesCopy : public ::testing::Test {
 protected:
  // The members are already built when this body runs, so root has its path. It is created through
  // files, since the in-memory kind keeps its own tree.
  FilesCopy() { files.CreateFolder(root); }
  platformtest::TempFolder temp;
  fs::path root = temp / "root";
  T files;
};

using FileKinds = ::testing::Types<engine::DiskFiles, engine::MemoryFiles>;
TYPED_TEST_SUITE(FilesCopy, FileKinds);

TYPED_TEST(FilesCopy, CopiesOverAnEarlierFileAndCreatesFolders) {
  // The fixture is a template base class here, so its members are reached through this.
  auto& files = this->files;
  const fs::path source = this->root / "a.txt";
  files.WriteText(source, "new content");
  // Longer than the source, so a copy that failed to shorten the file would leave a tail.
  files.WriteText(this->root / "out/b.txt", "an older and longer content");
  files.Copy(source, this->root / "out/b.txt");
  EXPECT_EQ(files.ReadText(this->root / "out/b.txt"), "new content");
  files.Copy(source, this->root / "deep/er/c.txt");
  EXPECT_EQ(files.ReadText(this->root / "deep/er/c.txt"), "new content");
  EXPECT_EQ(files.ReadText(source), "new content");
  files.Copy(source, source);  // onto itself: unchanged
  EXPECT_EQ(files.ReadText(source), "new content");
}

TYPED_TEST(FilesCopy, FailureLeavesTheDestinationAsItWas) {
  auto& files = this->files;
  const fs::path destination = this->root / "keep.txt";
  files.WriteText(destination, "kept");
  EXPECT_THROW(files.Copy(this->root / "missing.txt", destination), engine::FileError);
  files.CreateFolder(this->root / "folder");
  EXPECT_THROW(files.Copy(this->root / "folder", destination), engine::FileError);
  EXPECT_THROW(files.Copy(destination, this->root / "folder"), engine::FileError);
  EXPECT_EQ(files.ReadText(destination), "kept");
}

TEST(MemoryFilesCopy, IsRecordedAndFailsWithFailingWrites) {
  engine::MemoryFiles files;
  files.WriteText("/d/a", "x");
  // Drops the record of the WriteText above, so that the first call left is the copy.
  files.ClearCalls();
  files.Copy("/d/a", "/d/b");
  ASSERT_FALSE(files.Calls().empty());
  // The record names the destination, not the source. Only the first entry is compared, so a copy
  // may record further calls.
  EXPECT_EQ(files.Calls().front(), (engine::MemoryFiles::Call{"Copy", "/d/b"}));
  files.SetFailWrites(true);
  EXPECT_THROW(files.Copy("/d/a", "/d/c"), engine::FileError);
  EXPECT_FALSE(files.Exists("/d/c"));
}

}  // namespace
