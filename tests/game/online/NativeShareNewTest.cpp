/*
 * Checks the sharing of an image from the call to its answer, over in-memory files and a share
 * sheet that records its requests. An accepted share goes to the sheet and is answered when the
 * main-thread queue is drained; a refused one is answered false before the call returns, with an
 * error logged. The callbacks write to locals of the test, so each test drains the queue before it
 * ends.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/platform/Files.h"
#include "engine/platform/ShareSheet.h"
#include "game/online/NativeShareNew.h"

namespace {

class NativeShareNewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Answers left over from an earlier test run here, before this test's sheet and files are
    // installed.
    engine::MainThread::Drain();
    files = std::make_shared<engine::MemoryFiles>();
    // One byte is enough: the shares here need the file to exist, and nothing decodes it.
    files->WriteBytes("/data/MapScreenShot.png", std::vector<std::uint8_t>{1});
    engine::Files::SetCurrent(files);
    sheet = std::make_shared<engine::FakeShareSheet>();
    engine::ShareSheet::SetCurrent(sheet);
    // The hook holds the fixture's this pointer, so TearDown has to remove it before the fixture
    // goes.
    hook = engine::Log::AddHook([this](engine::LogType type, const std::string& message, const std::string&) {
      if (type == engine::LogType::Error) errors.push_back(message);
    });
  }
  void TearDown() override {
    engine::Log::RemoveHook(hook);
    engine::MainThread::Drain();
    engine::ShareSheet::SetCurrent(nullptr);
    engine::Files::SetCurrent(nullptr);
  }

  std::shared_ptr<engine::MemoryFiles> files;
  std::shared_ptr<engine::FakeShareSheet> sheet;
  engine::Log::HookId hook = 0;
  std::vector<std::string> errors;
};

TEST_F(NativeShareNewTest, HandsTheSheetTheMessageAndUrlOnTwoLines) {
  std::vector<bool> answers;
  NativeShareNew::EngineShare("/data/MapScreenShot.png", "Subject", "Body", "https://example.com/a", false, "x.imagesharing",
                              [&](bool ok) { answers.push_back(ok); });
  EXPECT_EQ(sheet->requests, (std::vector<engine::ShareSheet::Request>{
                                 {"/data/MapScreenShot.png", "Subject", "Body\nhttps://example.com/a", "image/*", "x.imagesharing"}}));
  EXPECT_TRUE(answers.empty());
  engine::MainThread::Drain();
  EXPECT_EQ(answers, std::vector<bool>{true});
}

TEST_F(NativeShareNewTest, ARefusedShareAnswersFalseAtOnceAndReachesNoSheet) {
  struct Row {
    const char* path;
    const char* authority;
    const char* error;
  };
  const Row rows[] = {
      {"/data/Missing.png", "x.imagesharing", "File not found at /data/Missing.png"},
      {"/data/MapScreenShot.png", "", "Parameter 'authority' is null or empty!"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.error);
    errors.clear();
    std::vector<bool> answers;
    NativeShareNew::EngineShare(row.path, "S", "M", "", true, row.authority, [&](bool ok) { answers.push_back(ok); });
    EXPECT_EQ(answers, std::vector<bool>{false});
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(row.error), std::string::npos) << errors[0];
    engine::MainThread::Drain();
    EXPECT_EQ(answers, std::vector<bool>{false}) << "answered once only";
  }
  EXPECT_TRUE(sheet->requests.empty());
}

TEST_F(NativeShareNewTest, EachAnswerGoesToTheCallbackOfItsOwnShare) {
  std::vector<std::string> answers;
  sheet->hold = true;
  NativeShareNew::EngineShare("/data/MapScreenShot.png", "farm", "", "", true, "x",
                              [&](bool ok) { answers.push_back(ok ? "farm ok" : "farm failed"); });
  // A share's outcome is fixed when it is made, not when the sheet lets go: the held farm share
  // keeps its success although succeeds is turned off before Release. The pet share has an empty
  // path, which is not treated as a missing file.
  sheet->succeeds = false;
  NativeShareNew::EngineShare("", "pet", "", "", true, "x", [&](bool ok) { answers.push_back(ok ? "pet ok" : "pet failed"); });
  sheet->Release();
  engine::MainThread::Drain();
  EXPECT_EQ(answers, (std::vector<std::string>{"farm ok", "pet failed"}));
}

}  // namespace
