/*
 * Checks reading, writing, listing and deleting through the file interface. A typed fixture holds
 * the disk and the in-memory kind to one contract, down to the wording of an error. Further tests
 * cover what shows only on a real file system, such as hard links and permission bits, then the
 * in-memory kind's call record and simulated failures, and last the switch of the current
 * instance.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <memory>

#include "engine/platform/Files.h"
#include "engine/platform/PlatformTestFolders.h"

namespace {

namespace fs = std::filesystem;
using engine::FileError;
using engine::FolderEntry;

// Reads past the class under test, so the comparison is with the bytes really on the disk.
std::string ReadRaw(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The disk and the in-memory fake must behave alike, or tests on the fake prove nothing.
template <class T>
class FilesContract : public ::testing::Test {
 protected:
  // Runs after temp, root and files are built, so every test starts with an existing, empty root.
  FilesContract() { files.CreateFolder(root); }
  platformtest::TempFolder temp;
  fs::path root = temp / "root";
  T files;
};

using FileKinds = ::testing::Types<engine::DiskFiles, engine::MemoryFiles>;
TYPED_TEST_SUITE(FilesContract, FileKinds);

TYPED_TEST(FilesContract, TextAndBytesRoundTripAndOverwrite) {
  auto& files = this->files;
  // Neither "deep" nor "deep/er" exists yet, so WriteText has to create both.
  fs::path file = this->root / "deep/er/state.txt";
  files.WriteText(file, "first");
  files.WriteText(file, "h\xC3\xA9llo\n");  // shorter-or-longer rewrites leave no tail behind
  EXPECT_EQ(files.ReadText(file), "h\xC3\xA9llo\n");
  EXPECT_TRUE(files.FileExists(file));
  EXPECT_TRUE(files.FolderExists(this->root / "deep/er"));
  EXPECT_FALSE(files.FileExists(this->root / "deep"));

  // Zero bytes at both ends show up any handling as a C string, and the line feed any newline
  // translation.
  engine::Bytes bytes{0x00, 0xFF, 0x0A, 0x00};
  files.WriteBytes(this->root / "blob", bytes);
  EXPECT_EQ(files.ReadBytes(this->root / "blob"), bytes);
  files.WriteText(this->root / "empty", "");
  // An empty file gives an empty string, not nullopt, so a caller can tell it from a missing one.
  EXPECT_EQ(files.TryReadText(this->root / "empty"), std::string());
}

TYPED_TEST(FilesContract, ByteOrderMarkIsDroppedFromTextOnly) {
  auto& files = this->files;
  files.WriteText(this->root / "bom.txt", "\xEF\xBB\xBF[SECTION]");
  EXPECT_EQ(files.ReadText(this->root / "bom.txt"), "[SECTION]");
  // The mark is dropped on reading, not on writing: its 3 bytes and the 9 characters of
  // "[SECTION]" are all still stored.
  EXPECT_EQ(files.ReadBytes(this->root / "bom.txt").size(), 12u);
}

TYPED_TEST(FilesContract, MissingOrFolderReadThrowsWithPathAndTryReadGivesNothing) {
  auto& files = this->files;
  fs::path missing = this->root / "nope.txt";
  try {
    (void)files.ReadText(missing);
    // Reached only if ReadText did not throw.
    FAIL() << "no error for a missing file";
  } catch (const FileError& e) {
    EXPECT_EQ(e.Path(), missing);
    // The in-memory kind has to give the system's wording too, not a text of its own.
    EXPECT_NE(e.Reason().find("No such file"), std::string::npos) << e.Reason();
    EXPECT_NE(std::string(e.what()).find(missing.string()), std::string::npos);
  }
  EXPECT_EQ(files.TryReadText(missing), std::nullopt);
  EXPECT_EQ(files.TryReadBytes(missing), std::nullopt);
  EXPECT_THROW((void)files.ReadBytes(this->root), FileError);
  EXPECT_EQ(files.TryReadText(this->root), std::nullopt);
}

TYPED_TEST(FilesContract, WriteRefusesAFolderOrAFileInTheWay) {
  auto& files = this->files;
  files.CreateFolder(this->root / "dir");
  EXPECT_THROW(files.WriteText(this->root / "dir", "x"), FileError);
  EXPECT_TRUE(files.FolderExists(this->root / "dir"));
  files.WriteText(this->root / "file", "keep");
  // "file" is a plain file, so it cannot serve as a parent folder, and the attempt must not
  // replace it.
  EXPECT_THROW(files.WriteText(this->root / "file/inside", "x"), FileError);
  EXPECT_THROW(files.CreateFolder(this->root / "file"), FileError);
  EXPECT_EQ(files.ReadText(this->root / "file"), "keep");
}

TYPED_TEST(FilesContract, ListDeleteAndCreateFolder) {
  auto& files = this->files;
  files.WriteText(this->root / "b.txt", "b");
  files.WriteText(this->root / "a/inner.txt", "i");
  files.CreateFolder(this->root / "c/d");
  // The list holds bare names in order, each with a flag for folders, and goes one level deep:
  // "a/inner.txt" and "c/d" appear only as "a" and "c".
  EXPECT_EQ(files.List(this->root),
            (std::vector<FolderEntry>{{"a", true}, {"b.txt", false}, {"c", true}}));
  EXPECT_THROW((void)files.List(this->root / "b.txt"), FileError);
  EXPECT_THROW((void)files.List(this->root / "missing"), FileError);

  EXPECT_TRUE(files.Delete(this->root / "a"));  // a folder goes with what is inside
  EXPECT_FALSE(files.Exists(this->root / "a/inner.txt"));
  EXPECT_TRUE(files.Delete(this->root / "b.txt"));
  // Deleting what is already gone answers false and does not throw.
  EXPECT_FALSE(files.Delete(this->root / "b.txt"));
  EXPECT_EQ(files.List(this->root), (std::vector<FolderEntry>{{"c", true}}));
  EXPECT_TRUE(files.Exists(this->root / "c/d"));
}

// Fixture for behaviour that needs the real file system underneath.
class DiskFilesTest : public ::testing::Test {
 protected:
  platformtest::TempFolder temp;
  engine::DiskFiles files;
};

TEST_F(DiskFilesTest, WriteReplacesTheFileWholeAndLeavesNoTemporaryFile) {
  fs::path file = temp / "save.dat";
  files.WriteText(file, "old content");
  ::chmod(file.c_str(), 0600);
  // A second name for the old file: an in-place rewrite would change what it reads, while
  // a write to a new file renamed over the old name leaves it whole.
  fs::create_hard_link(file, temp / "old-link");
  files.WriteText(file, "new");
  EXPECT_EQ(ReadRaw(temp / "old-link"), "old content");
  EXPECT_EQ(ReadRaw(file), "new");
  // The list is compared whole, so a temporary file left beside the target would show up here.
  EXPECT_EQ(files.List(temp.Path()), (std::vector<FolderEntry>{{"old-link", false}, {"save.dat", false}}));
  struct stat info {};
  ASSERT_EQ(::stat(file.c_str(), &info), 0);
  // The replacement is a new file, so it has to take over the mode of the old one. The mask strips
  // the file type bits from st_mode.
  EXPECT_EQ(info.st_mode & 0777, 0600u) << "a private file stays private";
}

TEST_F(DiskFilesTest, FailedWriteLeavesNothingBehind) {
  files.WriteText(temp / "blocker", "x");
  EXPECT_THROW(files.WriteText(temp / "blocker/child.txt", "x"), FileError);
  fs::create_directories(temp / "folder");
  EXPECT_THROW(files.WriteText(temp / "folder", "x"), FileError);
  // Neither the child nor a temporary file may remain after the two failures; the next line checks
  // the same inside the folder that was in the way.
  EXPECT_EQ(files.List(temp.Path()), (std::vector<FolderEntry>{{"blocker", false}, {"folder", true}}));
  EXPECT_TRUE(files.List(temp / "folder").empty());
}

TEST(MemoryFiles, RecordsCallsAndSimulatesFailures) {
  engine::MemoryFiles files;
  files.WriteText("/d/x.txt", "kept");
  (void)files.TryReadText("/d/./x.txt");
  (void)files.Exists("/d");
  // Paths are recorded as they were passed, so the "./" stays. The Try form of reading is recorded
  // simply as "Read".
  EXPECT_EQ(files.Calls(), (std::vector<engine::MemoryFiles::Call>{
                               {"Write", "/d/x.txt"}, {"Read", "/d/./x.txt"}, {"Exists", "/d"}}));
  files.ClearCalls();
  EXPECT_TRUE(files.Calls().empty());

  files.SetFailWrites(true);
  EXPECT_THROW(files.WriteText("/d/x.txt", "lost"), FileError);
  files.SetFailWrites(false);
  files.SetFailReads(true);
  // The file exists, but a simulated read failure looks to TryReadText like a missing file.
  EXPECT_EQ(files.TryReadText("/d/x.txt"), std::nullopt);
  files.SetFailReads(false);
  // Still the first content: the write that failed must not have stored "lost".
  EXPECT_EQ(files.ReadText("/d/x.txt"), "kept");
}

TEST(FilesCurrent, SetCurrentInstallsAndNullRestoresTheDisk) {
  auto fake = std::make_shared<engine::MemoryFiles>();
  engine::Files::SetCurrent(fake);
  EXPECT_EQ(&engine::Files::Current(), fake.get());
  // Also cleans up: the fake would otherwise stay current for later tests in the process.
  engine::Files::SetCurrent(nullptr);
  EXPECT_NE(dynamic_cast<engine::DiskFiles*>(&engine::Files::Current()), nullptr);
}

}  // namespace
