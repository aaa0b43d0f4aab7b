/*
 * Checks the sink that appends analytics events to a file as JSON lines, on disk and in memory.
 * Recorded lines reach the file at a flush or a close, and the file stays open between flushes.
 * When it would outgrow its limit it is moved to a single older file, replacing the one before.
 * The tests number their lines, so a lost, repeated or reordered line shows up as a break in the
 * sequence.
 */
#include "game/online/AnalyticsSink.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "tests/engine/platform/PlatformTestFolders.h"

namespace {

using engine::Json;

// About 1 KB a line, so a megabyte is a thousand lines.
AnalyticsEvent Numbered(int n) {
  return {"engine", "Numbered", Json{{"n", n}, {"pad", std::string(1000, 'x')}}, "2026-01-01T00:00:00.000Z"};
}

// Gives the numbers of the lines in file order, or none for a missing file. Each line must be
// valid JSON, so a file padded with bare newlines can only be checked by its size.
std::vector<int> NumbersIn(const engine::Files& files, const std::filesystem::path& path) {
  const std::string text = files.TryReadText(path).value_or("");
  std::vector<int> numbers;
  for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    numbers.push_back(Json::parse(text.substr(start, end - start))["params"]["n"].get<int>());
  // The loop skips text after the last newline, so a line cut short would vanish unnoticed without
  // this check.
  EXPECT_TRUE(text.empty() || text.back() == '\n') << path << " ends mid-line";
  return numbers;
}

class JsonlAnalyticsSinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Files::SetCurrent(files);
    engine::Paths::SetDataFolder(folder.Path());
  }
  void TearDown() override {
    engine::Files::SetCurrent(nullptr);
    engine::Paths::SetDataFolder(before);
  }
  // Lines numbered from `first` on, flushed four at a time as frames would.
  void Write(JsonlAnalyticsSink& sink, int first, int count) {
    // The flush depends on the line's number and not on how many were written: from 0 it comes
    // after 3, 7, 11 and so on. The flush after the loop writes a remainder, such as the only line
    // when count is 1.
    for (int n = first; n < first + count; ++n) {
      sink.Record(Numbered(n));
      if (n % 4 == 3) sink.Flush();
    }
    sink.Flush();
  }
  // A missing file counts as 0 bytes.
  std::uintmax_t Size(const std::filesystem::path& path) const {
    return files->TryReadBytes(path).value_or(engine::Bytes()).size();
  }

  // Read while the fixture is constructed, before SetUp points the data folder elsewhere, so
  // TearDown can put it back.
  const std::filesystem::path before = engine::Paths::DataFolder();
  platformtest::TempFolder folder;
  std::shared_ptr<engine::Files> files = std::make_shared<engine::DiskFiles>();
  // Built from the temporary folder, so it has to be declared after it.
  std::filesystem::path current = folder / "analytics.jsonl";
  std::filesystem::path previous = folder / "analytics.jsonl.1";
};

TEST_F(JsonlAnalyticsSinkTest, TheFileRotatesAtAMegabyteKeepingTheLatestLinesInOrder) {
  for (bool inMemory : {false, true}) {
    if (inMemory) {
      files = std::make_shared<engine::MemoryFiles>();
      // SetUp installed the disk files, so the second pass must make the memory files current
      // before its sink is created.
      engine::Files::SetCurrent(files);
    }
    JsonlAnalyticsSink sink;
    Write(sink, 0, 3000);  // about three megabytes: two rotations
    EXPECT_LE(Size(current), JsonlAnalyticsSink::kRotateBytes);
    EXPECT_LE(Size(previous), JsonlAnalyticsSink::kRotateBytes);
    // The file grows by whole flushes of four lines with a little over 1000 bytes each, so the
    // space left at a rotation must be smaller than 6000 bytes.
    EXPECT_GT(Size(previous), JsonlAnalyticsSink::kRotateBytes - 6000) << "rotated only when full (a flush is four lines)";
    EXPECT_FALSE(files->Exists(folder / "analytics.jsonl.2"));

    // The two files hold the newest lines without a gap, the older file first.
    std::vector<int> lines = NumbersIn(*files, previous);
    const std::vector<int> newer = NumbersIn(*files, current);
    lines.insert(lines.end(), newer.begin(), newer.end());
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), 2999);
    EXPECT_GT(lines.front(), 999) << "the first megabyte is gone";
    // Stops at the first gap, as one missing line would otherwise be followed by needless checks
    // of up to thousands more.
    for (std::size_t i = 1; i < lines.size(); ++i) ASSERT_EQ(lines[i], lines[i - 1] + 1) << "at " << i;
  }
}

// Neither run reaches the limit alone, 900 lines and then 200, so the rotation happens only if the
// second sink counts the bytes already in the file.
TEST_F(JsonlAnalyticsSinkTest, EarlierRunsCountTowardsTheLimit) {
  {
    // The inner scope ends the first sink before the second one opens the same file.
    JsonlAnalyticsSink firstRun;
    Write(firstRun, 0, 900);  // most of a megabyte
  }
  ASSERT_FALSE(files->Exists(previous));

  JsonlAnalyticsSink nextRun;
  Write(nextRun, 900, 200);  // far below a megabyte on its own
  ASSERT_TRUE(files->Exists(previous));
  std::vector<int> lines = NumbersIn(*files, previous);
  EXPECT_EQ(lines.front(), 0) << "the earlier run's lines moved aside, not dropped";
  const std::vector<int> newer = NumbersIn(*files, current);
  lines.insert(lines.end(), newer.begin(), newer.end());
  EXPECT_EQ(lines.size(), 1100u);
  for (std::size_t i = 1; i < lines.size(); ++i) ASSERT_EQ(lines[i], lines[i - 1] + 1) << "at " << i;
}

TEST_F(JsonlAnalyticsSinkTest, AFileLeftOverTheLimitIsMovedAsideBeforeTheNextLine) {
  // As a build before the limit left it, or a crash between the copy and the delete.
  files->WriteText(current, std::string(3 * JsonlAnalyticsSink::kRotateBytes / 2, '\n'));
  // The file moved aside must replace this one. The size check below tells them apart, 6 bytes
  // against one and a half times the limit.
  files->WriteText(previous, "older\n");
  JsonlAnalyticsSink sink;
  Write(sink, 0, 1);
  EXPECT_EQ(Size(previous), 3 * JsonlAnalyticsSink::kRotateBytes / 2);
  EXPECT_EQ(NumbersIn(*files, current), std::vector<int>{0});
}

// Files in memory that count the appending files they open.
class CountingFiles : public engine::MemoryFiles {
 public:
  std::unique_ptr<engine::AppendFile> OpenForAppend(const std::filesystem::path& path) override {
    // Counted before the call, so an attempt that fails counts as well.
    ++opens;
    return MemoryFiles::OpenForAppend(path);
  }
  int opens = 0;
};

TEST_F(JsonlAnalyticsSinkTest, TheFileStaysOpenUntilAPauseAFolderChangeOrAFailedWrite) {
  // F: a line recorded and flushed; R: recorded only; C: closed (pause, quit); M: another
  // data folder; X / O: writes start / stop failing.
  const struct {
    const char* steps;
    int opens;
    std::vector<int> first, second;  // the lines in each folder's file
    bool openAtEnd;
    int warnings;
  } cases[] = {
      {"FFF", 1, {0, 1, 2}, {}, true, 0},
      {"FRCF", 2, {0, 1, 2}, {}, true, 0},
      {"RC", 1, {0}, {}, false, 0},
      {"FMFF", 2, {0}, {1, 2}, true, 0},
      {"FXFFOF", 3, {0, 3}, {}, true, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.steps);
    platformtest::TempFolder other;
    auto counting = std::make_shared<CountingFiles>();
    engine::Files::SetCurrent(counting);
    // Set again for each case, because an M step leaves the data folder pointing at a folder that
    // is deleted with its case.
    engine::Paths::SetDataFolder(folder.Path());
    int warnings = 0;
    const auto hook = engine::Log::AddHook([&](engine::LogType type, const std::string& message, const std::string&) {
      if (type == engine::LogType::Warning && message.find("Analytics lines dropped") != std::string::npos) ++warnings;
    });
    {
      JsonlAnalyticsSink sink;
      // Advances for failed lines too, which is why a lost line leaves a gap such as 0, 3.
      int n = 0;
      for (const char* step = c.steps; *step; ++step) {
        switch (*step) {
          case 'F': sink.Record(Numbered(n++)); sink.Flush(); break;
          case 'R': sink.Record(Numbered(n++)); break;
          case 'C': sink.Close(); break;
          case 'M': engine::Paths::SetDataFolder(other.Path()); break;
          case 'X': counting->SetFailWrites(true); break;
          case 'O': counting->SetFailWrites(false); break;
        }
      }
      EXPECT_EQ(counting->opens, c.opens);
      EXPECT_EQ(sink.IsOpen(), c.openAtEnd);
      EXPECT_EQ(NumbersIn(*counting, current), c.first);
      EXPECT_EQ(NumbersIn(*counting, other / "analytics.jsonl"), c.second);
    }
    // The hook refers to this pass's warning count, so it must be gone before that variable is.
    engine::Log::RemoveHook(hook);
    EXPECT_EQ(warnings, c.warnings);
  }
}

TEST_F(JsonlAnalyticsSinkTest, AFileRemovedWhileOpenIsMadeAgainForTheNextLines) {
  JsonlAnalyticsSink sink;
  Write(sink, 0, 2);
  ASSERT_TRUE(sink.IsOpen());
  // On POSIX systems a deleted file can still be written through an open handle, so a successful
  // write does not prove that the line can be found again. The sink has to notice the loss and
  // make both the folder and the file anew.
  std::filesystem::remove_all(folder.Path());  // the data folder wiped under a running game
  Write(sink, 2, 1);
  EXPECT_EQ(NumbersIn(*files, current), std::vector<int>{2});
}

}  // namespace
