/*
 * Checks sharing a picture on a desktop, where a share becomes a picture and a text file in a
 * folder that is then opened. The fixture installs a fixed clock, a fake device and a scratch
 * picture, since file names come from the time and opened folders are recorded by the device. Each
 * share is answered through the main thread queue, so the tests drain it before looking at
 * answers. The failure cases swap in a memory file system, and the last test covers the fake sheet
 * used elsewhere.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/MainThread.h"
#include "engine/platform/Device.h"
#include "engine/platform/Files.h"
#include "engine/platform/PlatformTestFolders.h"
#include "engine/platform/ShareSheet.h"

namespace {

namespace fs = std::filesystem;
using engine::DateTime;

// Reads the bytes unchanged; a missing file gives an empty string, the same as an empty one.
std::string ReadRaw(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class FolderShareSheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Work left in the queue by an earlier test would otherwise run during this one's first drain.
    engine::MainThread::Drain();
    // 10:00:05 local, whatever the machine's zone.
    clock = std::make_shared<engine::FakeClockSource>(DateTime(2030, 1, 2, 9, 0, 5, engine::DateTimeKind::Utc),
                                                      engine::TimeSpan::FromHours(1));
    DateTime::SetClock(clock);
    device = std::make_shared<engine::FakeDevice>();
    engine::Device::SetCurrent(device);
    picture = temp / "picture.png";
    // The explicit length of 7 keeps the NUL and the two bytes after it, so a copy that treats the
    // picture as text would be cut to 4 bytes.
    std::ofstream(picture, std::ios::binary) << std::string("\x89PNG\0\x01\x02", 7);
  }
  void TearDown() override {
    // Drained first, while the clock and device are still installed, because queued work may use
    // them.
    engine::MainThread::Drain();
    engine::Files::SetCurrent(nullptr);
    engine::Device::SetCurrent(nullptr);
    DateTime::SetClock(nullptr);
  }

  // Shares and returns the answers given so far: none inside the call, one at the drain.
  std::vector<bool> ShareAndDrain(engine::ShareSheet& sheet, const std::string& path) {
    // The callback holds a reference to this vector, which is valid because the drain runs before
    // the function returns.
    std::vector<bool> answers;
    sheet.Share(path, "Héllo", "Look at my farm! #Marrowby \nhttps://example.com/x\n", "image/*", "a.imagesharing",
                [&](bool ok) { answers.push_back(ok); });
    EXPECT_TRUE(answers.empty()) << "answered inside the call";
    engine::MainThread::Drain();
    return answers;
  }

  platformtest::TempFolder temp;
  fs::path picture;
  std::shared_ptr<engine::FakeClockSource> clock;
  std::shared_ptr<engine::FakeDevice> device;
};

TEST_F(FolderShareSheetTest, CopiesThePictureBesideItsTextsAndOpensTheFolder) {
  const fs::path folder = temp / "out";
  engine::FolderShareSheet sheet(folder);
  EXPECT_EQ(ShareAndDrain(sheet, picture.string()), std::vector<bool>{true});
  // The fake clock has not moved, so this share gets the same time stamp, 20300102-100005, and
  // must not overwrite the first pair.
  EXPECT_EQ(ShareAndDrain(sheet, picture.string()), std::vector<bool>{true});

  // The second share in the same second takes the next number.
  for (const char* base : {"Marrowby-20300102-100005-1", "Marrowby-20300102-100005-2"}) {
    SCOPED_TRACE(base);
    EXPECT_EQ(ReadRaw(folder / (std::string(base) + ".png")), ReadRaw(picture));
    // The subject, an empty line, then the text unchanged with its own final newline; the media
    // type and the last name passed to Share are not written.
    EXPECT_EQ(ReadRaw(folder / (std::string(base) + ".txt")),
              "Héllo\n\nLook at my farm! #Marrowby \nhttps://example.com/x\n");
  }
  EXPECT_EQ(sheet.Outcomes(), (std::vector<engine::ShareSheet::Outcome>{
                                  {"Marrowby-20300102-100005-1.png", "Héllo", true},
                                  {"Marrowby-20300102-100005-2.png", "Héllo", true}}));
  EXPECT_EQ(device->RequestedFolders(), (std::vector<fs::path>{folder, folder}));
  // Nothing left half-written beside them.
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  // directory_iterator gives no fixed order, so the names are sorted before comparing.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Marrowby-20300102-100005-1.png", "Marrowby-20300102-100005-1.txt",
                                             "Marrowby-20300102-100005-2.png", "Marrowby-20300102-100005-2.txt"}));
}

TEST_F(FolderShareSheetTest, AnswersFalseWhenEitherFileCannotBeMade) {
  struct Row {
    const char* name;
    bool missingPicture;
    bool failWrites;
  };
  const Row rows[] = {{"no picture", true, false}, {"a full disk", false, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto files = std::make_shared<engine::MemoryFiles>();
    engine::Files::SetCurrent(files);
    // Written before the failures are switched on; the other way round this write would fail too,
    // and the full disk row would only repeat the missing picture.
    if (!row.missingPicture) files->WriteBytes("/pictures/p.png", std::vector<std::uint8_t>{1, 2, 3});
    files->SetFailWrites(row.failWrites);
    engine::FolderShareSheet sheet("/shared");
    EXPECT_EQ(ShareAndDrain(sheet, "/pictures/p.png"), std::vector<bool>{false});
    EXPECT_EQ(sheet.Outcomes(), (std::vector<engine::ShareSheet::Outcome>{{"", "Héllo", false}}));
    // The folder may have been made, but it must be empty: a text without its picture counts as a
    // leftover.
    EXPECT_FALSE(files->FolderExists("/shared") && !files->List("/shared").empty());
    EXPECT_TRUE(device->RequestedFolders().empty());
  }
}

TEST(FakeShareSheet, AnswersEachShareItsOwnResultOnALaterDrain) {
  // This test has no fixture, so it clears the queue itself.
  engine::MainThread::Drain();
  engine::FakeShareSheet sheet;
  std::vector<std::string> answers;
  sheet.hold = true;
  sheet.Share("/a.png", "A", "a", "image/*", "x", [&](bool ok) { answers.push_back(std::string("a:") + (ok ? "1" : "0")); });
  // Each share takes its result when it is made: the first keeps true although succeeds is false
  // by the time both are released.
  sheet.succeeds = false;
  sheet.Share("/b.png", "B", "b", "image/*", "x", [&](bool ok) { answers.push_back(std::string("b:") + (ok ? "1" : "0")); });
  engine::MainThread::Drain();
  EXPECT_TRUE(answers.empty());
  // Release only queues the held answers; they arrive at the next drain, in the order of the
  // shares.
  sheet.Release();
  EXPECT_TRUE(answers.empty());
  engine::MainThread::Drain();
  EXPECT_EQ(answers, (std::vector<std::string>{"a:1", "b:0"}));
  EXPECT_EQ(sheet.requests.size(), 2u);
}

}  // namespace
