// The version gate and the update link.

#include "game/core/GameVersionController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/platform/Device.h"
#include "engine/platform/PreferencesStore.h"
#include "game/core/DatabaseManager.h"
#include "support/EngineFixture.h"

namespace {

// Runs the gate on preferences held in memory and on a fake device, so no real setting is changed
// and no page opens. The base fixture is set up first and torn down last, around the two
// replacements.
class GameVersionControllerTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::PreferencesStore::SetCurrent(std::make_shared<engine::MemoryPreferencesStore>());
    device = std::make_shared<engine::FakeDevice>();
    engine::Device::SetCurrent(device);
  }
  void TearDown() override {
    // The back-end link is static and would otherwise carry over into the next test or case.
    GameVersionController::backEndStoreLink = nullptr;
    engine::Device::SetCurrent(nullptr);
    engine::PreferencesStore::SetCurrent(nullptr);
    EngineFixture::TearDown();
  }
  // Saves the minimum and live versions and returns a gate that has the given version as its own.
  // A null removes the key, because calls within one test share the store and an earlier case's
  // value would still be there.
  GameVersionController Gate(const std::string& mine, const char* min, const char* live) {
    if (min) DatabaseManager::SetString("MinVersionStringKey", min);
    else DatabaseManager::RemoveKey("MinVersionStringKey");
    if (live) DatabaseManager::SetString("LiveVersionStringKeyValue", live);
    else DatabaseManager::RemoveKey("LiveVersionStringKeyValue");
    GameVersionController gate;
    gate.myVersionString = mine;
    return gate;
  }
  std::shared_ptr<engine::FakeDevice> device;
};

TEST_F(GameVersionControllerTest, VersionsComparePartByPart) {
  struct Case {
    const char* mine;
    const char* min;   // nullptr: nothing saved
    const char* live;  // nullptr: nothing saved
    GameUpdateStatus expected;
  };
  // The minimum is decisive before the live version: 1.9.9 is below 2.0 in both places, and the
  // result is ForceUpdate. Parts compare as numbers, so 1.10.0 is above 1.9.0, and blanks or a
  // line break around a version do not count.
  const Case cases[] = {
      {"1.2.3", "1.2.0", "1.3.0", GameUpdateStatus::SuggestUpdate},
      {"1.2.3", "1.2.4", "1.3.0", GameUpdateStatus::ForceUpdate},
      {"1.2.3", "1.2.0", "1.2.3", GameUpdateStatus::Latest},
      {"1.1.0", "1.0.0", "1.0.10", GameUpdateStatus::Latest},        // 1.1.0 is the newer
      {"1.0.10", "1.0.0", "1.1.0", GameUpdateStatus::SuggestUpdate},
      {"1.9.9", "2.0", "2.0", GameUpdateStatus::ForceUpdate},         // 2.0 is the newer
      {"1.0", "1.0.0", "1.0.0.0", GameUpdateStatus::Latest},          // missing parts count 0
      {" 1.2.3 ", "1.2.3\n", "1.2.3", GameUpdateStatus::Latest},
      {"1.10.0", "1.9.0", "1.10.1", GameUpdateStatus::SuggestUpdate},
      {"1.0.0", nullptr, nullptr, GameUpdateStatus::Latest},          // saved versions default to 1.0.0
      {"0.9.9", nullptr, nullptr, GameUpdateStatus::ForceUpdate},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Gate(c.mine, c.min, c.live).GetUpdateStatus(), c.expected)
        << c.mine << " / " << (c.min ? c.min : "-") << " / " << (c.live ? c.live : "-");
}

TEST_F(GameVersionControllerTest, AVersionThatDoesNotParseLeavesTheGameRunning) {
  // Besides letters, an empty part, a minus sign and a number too large to hold make a version
  // unreadable.
  for (const char* bad : {"1.2.x", "", "1..2", "-1.0", "v2.0", "1.2.", "99999999999999999999999.0"}) {
    // Cleared for each text, so the error found below comes from this text and not from the one
    // before.
    logged.clear();
    // An unreadable live version and an unreadable minimum both end in Latest, so bad saved data
    // cannot lock a player out.
    EXPECT_EQ(Gate("1.0.0", "1.0.0", bad).GetUpdateStatus(), GameUpdateStatus::Latest) << bad;
    EXPECT_EQ(Gate("1.0.0", bad, "1.0.0").GetUpdateStatus(), GameUpdateStatus::Latest) << bad;
    EXPECT_FALSE(logged.empty()) << bad;
    EXPECT_EQ(logged.back().type, engine::LogType::Error) << bad;
  }
}

TEST_F(GameVersionControllerTest, TheUpdateLinkOpensOnlyASecurePageThenQuits) {
  struct Case {
    const char* saved;    // nullptr: no saved link
    const char* backEnd;  // nullptr: the back end sent none
    std::string opened;   // empty: nothing opened
  };
  // The saved link goes first and the back end's link is the fallback. A link with http, with a
  // file scheme or with a blank in it is passed over just like an absent one.
  const Case cases[] = {
      {"https://store.example/marrowby", "https://backend.example/app", "https://store.example/marrowby"},
      {nullptr, "https://backend.example/app", "https://backend.example/app"},
      {"http://store.example/marrowby", "https://backend.example/app", "https://backend.example/app"},
      {"file:///etc/passwd", "https://backend.example/app", "https://backend.example/app"},
      {"https://store.example/a b", "https://backend.example/app", "https://backend.example/app"},
      {"", nullptr, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saved ? c.saved : "(none)");
    // Each case starts with new preferences, a new device and no back-end link, so a page
    // requested by the case before cannot satisfy the checks.
    TearDown();
    SetUp();
    if (c.saved) DatabaseManager::SetString("GameUpdateURLKey", c.saved);
    // The function keeps its own copy of the text, so it does not depend on the case it was made
    // from.
    if (c.backEnd) GameVersionController::backEndStoreLink = [link = std::string(c.backEnd)] { return link; };
    GameVersionController gate;
    gate.OpenAppURL();
    EXPECT_EQ(device->LastRequestedURL(), c.opened);
    // The quit is requested even when no page was opened.
    EXPECT_TRUE(Frames().QuitRequested());
  }
}

}  // namespace
