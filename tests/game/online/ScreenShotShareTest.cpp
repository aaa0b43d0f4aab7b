// The farm and island pictures in the game scene: the capture sequence drawn through a
// recording backend, the share views and what a share pays.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/MainThread.h"
#include "engine/image/Png.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "engine/platform/ShareSheet.h"
#include "engine/render/RecordingRenderBackend.h"
#include "engine/render/RenderPipeline.h"
#include "engine/ui/CanvasDraw.h"
#include "game/core/Configs.h"
#include "game/core/CurrencyController.h"
#include "game/online/AnalyticsController.h"
#include "game/online/IsoExpansionScreenShotController.h"
#include "game/online/IsoExpansionScreenShotEvents.h"
#include "game/online/MapScreenShotController.h"
#include "game/online/MapScreenShotEvents.h"
#include "game/online/MapScreenShotHandler.h"
#include "game/online/MapScreenShotViewController.h"
#include "game/progression/LevelProgressionController.h"
#include "game/ui/Language.h"
#include "game/ui/NotificationController.h"
#include "game/ui/NotificationType.h"
#include "game/ui/View.h"
#include "game/ui/ViewController.h"
#include "support/GameSceneFixture.h"

namespace {

namespace fs = std::filesystem;

// Raises the picture events that the game would raise, runs frames on the engine clock, then looks
// at the picture file, the cash, the recorded analytics calls and the fake share sheet. A test
// that needs real pixels starts with LaunchDrawing; plain LaunchGame leaves the scene without a
// backend, so no picture file appears. Farm and island share one file path and one view controller
// type, which is why the island test compares against the farm's result. Tests that relaunch for
// each row call TearDown and SetUp themselves, so that each row gets an empty folder and a new
// sheet.
class ScreenShotShareTest : public GameSceneFixture {
 protected:
  void SetUp() override {
    GameSceneFixture::SetUp();
    // The process id keeps test processes running side by side out of each other's folder. Within
    // one process the path repeats, so leftovers are removed before use.
    persistent = fs::temp_directory_path() / ("marrowby_screenshots_" + std::to_string(::getpid()));
    fs::remove_all(persistent);
    engine::Paths::SetPersistentDataFolder(persistent);
    sheet = std::make_shared<engine::FakeShareSheet>();
    engine::ShareSheet::SetCurrent(sheet);
    // The counts are static and would carry over from an earlier test, while the tests here
    // compare exact numbers.
    MapScreenShotHandler::ResetCounts();
  }
  void TearDown() override {
    // The scene goes down first, while the backend, the sheet and the folder are still in place
    // for whatever its teardown touches.
    GameSceneFixture::TearDown();
    engine::RenderBackend::SetCurrent(nullptr);
    engine::RenderPipeline::SetCameraCanvasAppender(nullptr);
    engine::ShareSheet::SetCurrent(nullptr);
    engine::Paths::Reset();
    fs::remove_all(persistent);
  }

  // The game with pictures drawn as a scripted run draws them.
  void LaunchDrawing() {
    ASSERT_TRUE(LaunchGame());
    engine::RenderBackend::SetCurrent(std::make_shared<engine::RecordingRenderBackend>());
    engine::RenderPipeline::SetCameraCanvasAppender(engine::ui::AppendCameraCanvasDrawCommands);
    // Gives the scene a second of frames with the backend in place before a test raises an event.
    RunSeconds(1.0);
  }

  // Sets the values the reward is worked out from, in place of playing through a real level move.
  // Call it after the launch, since it writes into the launched game's controller, and before
  // raising the event.
  void SetPrevious(int level, double farmValue) {
    Game().levelProgressionController->previousWoolLevel = level;
    Game().levelProgressionController->previousFarmValue = farmValue;
  }

  MapScreenShotController& Farm() { return *Game().mapScreenShotController; }
  MapScreenShotController& Island() { return *Game().isoExpansionScreenShotController; }
  // Counts exact matches in a static list that grows until ClearRecordedCalls, so a test clears it
  // just before the step it measures.
  int Recorded(const std::string& call) const {
    const auto& calls = AnalyticsController::RecordedCalls();
    return int(std::count(calls.begin(), calls.end(), call));
  }
  fs::path Picture() const { return persistent / "MapScreenShot.png"; }
  double Cash() { return Game().currencyController->TotalCash(); }

  fs::path persistent;
  std::shared_ptr<engine::FakeShareSheet> sheet;
};

TEST_F(ScreenShotShareTest, TheRewardIsAShareOfTheFarmValueOrTheFixedPrestigeAmount) {
  struct Row {
    const char* name;
    const char* settings;
    bool prestige;
    double farmValue;
    double farm, island;
  };
  // The odd farm figure comes from a single-precision 0.01, which is really 0.009999999776482582:
  // 2,000,000 × 5 × that gives 99,999.99776482582. A prestige ignores both percentage and farm
  // value. A missing or unreadable setting gives zero, not an error.
  const Row rows[] = {
      {"a level move at 5 %", "SS_ShareRewardPercent=5;SS_PrestigeShareReward=1000000", false, 2'000'000,
       99'999.99776482582, 0},
      {"a prestige", "SS_ShareRewardPercent=5;SS_PrestigeShareReward=1000000", true, 2'000'000, 1'000'000, 0},
      {"no settings", "Other=1", false, 2'000'000, 0, 0},
      {"an unreadable percentage", "SS_ShareRewardPercent=lots", false, 2'000'000, 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Configs::SetViralityConfigs(row.settings);
    ASSERT_TRUE(LaunchGame());
    SetPrevious(3, row.farmValue);
    // No frames run between the events and the checks, so the reward has to be set while the event
    // is being raised.
    MapScreenShotEvents::ScreenShotEvent.Raise(row.prestige);
    IsoExpansionScreenShotEvents::ScreenShotEvent.Raise(row.prestige);
    // An exact comparison of doubles: working the percentage out in another precision or order can
    // fail it.
    EXPECT_EQ(Farm().RewardValue(), row.farm);
    EXPECT_EQ(Island().RewardValue(), row.island);

    // A completed share pays it through the fly-in; the engagement is sent either way.
    AnalyticsController::ClearRecordedCalls();
    const double before = Cash();
    Farm().AddReward();
    EXPECT_EQ(Cash(), before + row.farm);
    Island().AddReward();
    EXPECT_EQ(Cash(), before + row.farm) << "an island share pays nothing";
    // Both twins have had AddReward called by now, so a count of one means that the farm's call
    // was recorded and the island's was not. The rows with a zero reward expect it too.
    EXPECT_EQ(Recorded("SendShareUIEngagementAnalytics"), 1);
    // Ends the row's scene and prepares the next. The framework's own TearDown then pairs with the
    // SetUp of the last row.
    TearDown();
    SetUp();
  }
}

TEST_F(ScreenShotShareTest, ALevelMoveTakesTwoPicturesAndListsOneBubble) {
  LaunchDrawing();
  SetPrevious(2, 7'500);
  AnalyticsController::ClearRecordedCalls();
  // A level move raises the event before and after the farm's reset.
  MapScreenShotEvents::ScreenShotEvent.Raise(false);
  MapScreenShotEvents::ScreenShotEvent.Raise(false);
  // Ready is already true while the file does not exist yet: the flag follows the event, and the
  // file is written during later frames.
  EXPECT_TRUE(Farm().IsScreenShotReady());
  EXPECT_FALSE(fs::exists(Picture()));
  RunSeconds(1.0);

  EXPECT_EQ(MapScreenShotHandler::FarmPicturesTaken(), 2);
  EXPECT_EQ(MapScreenShotHandler::IslandPicturesTaken(), 0);
  EXPECT_EQ(Recorded("SendShareUIImpressionsAnalytics"), 2);
  // Both pictures count as impressions, but the second one adds no further bubble to the first.
  EXPECT_EQ(Game().notificationController->NotificationAddedCount(NotificationType::ShareScreenShotNotification), 1);
  ASSERT_TRUE(Farm().ScreenShotSprite());

  // The written picture: the frame's size, transparent exactly where a pixel equals one of
  // the first four, those four included.
  const std::optional<engine::Bytes> bytes = engine::Files::Current().TryReadBytes(Picture());
  ASSERT_TRUE(bytes);
  engine::Texture picture;
  ASSERT_TRUE(engine::Png::Decode(*bytes, picture));
  ASSERT_EQ(picture.width(), 740);
  ASSERT_EQ(picture.height(), 960);
  const auto& pixels = picture.Pixels();
  // Alpha is left out on purpose. The key pixels are themselves transparent, so comparing alpha
  // would make an opaque pixel of a key colour look unkeyed, and a missed one would go unnoticed.
  auto sameColour = [](engine::Color32 a, engine::Color32 b) { return a.r == b.r && a.g == b.g && a.b == b.b; };
  int transparent = 0, wrong = 0;
  for (const engine::Color32& p : pixels) {
    const bool keyed = std::any_of(pixels.begin(), pixels.begin() + 4, [&](engine::Color32 k) { return sameColour(k, p); });
    transparent += p.a == 0;
    // Counts mistakes in both directions: a key colour left opaque, and another colour made
    // transparent.
    wrong += keyed != (p.a == 0);
  }
  EXPECT_EQ(wrong, 0);
  // The four key pixels are transparent in any case, so more than four shows that the keying
  // reached the rest of the picture. The upper bound is half of 740 × 960, or 355,200 pixels.
  EXPECT_GT(transparent, 4);
  EXPECT_LT(transparent, int(pixels.size()) / 2) << "the frame is round the picture, not over it";
}

TEST_F(ScreenShotShareTest, TheShareViewShowsTheRewardAndPaysOnlyACompletedShare) {
  Configs::SetBundleIndentifier("com.example.farm");
  LaunchDrawing();
  SetPrevious(2, 2'000'000);
  MapScreenShotEvents::ScreenShotEvent.Raise(false);
  RunSeconds(1.0);
  struct Row {
    const char* name;
    bool succeeds;
    bool paid;
  };
  // Both rows share one launch and one picture, so the completed row also shows that a cancelled
  // share leaves the reward to be earned by a later one.
  for (const Row& row : {Row{"cancelled", false, false}, Row{"completed", true, true}}) {
    SCOPED_TRACE(row.name);
    ViewController::Instance().CreateView(ViewController::GetViewModel(View::MapScreenShotView, ViewTransition::BounceView));
    RunSeconds(0.5);
    ASSERT_TRUE(ViewController::Instance().ViewShown(View::MapScreenShotView));
    auto* view = ViewController::Instance().viewDict[View::MapScreenShotView]->viewObject.Get();
    auto* share = dynamic_cast<MapScreenShotViewController*>(view);
    ASSERT_NE(share, nullptr);
    const MapScreenRefs& refs = *share->refs.Get();
    EXPECT_TRUE(refs.buttonDescription->gameObject()->activeSelf());
    // The reward is a fraction below 100,000, so the text has to round it; cutting off the
    // decimals would show 99,999.
    EXPECT_NE(refs.buttonDescription->text().find("100,000"), std::string::npos) << refs.buttonDescription->text();
    EXPECT_EQ(refs.buttonDescription->text().find('$'), std::string::npos);

    sheet->succeeds = row.succeeds;
    // Holding the answer until Release separates the closing of the view, which happens on asking,
    // from the payment, which waits for the result.
    sheet->hold = true;
    // The sheet keeps its requests across the rows, so the check is for one more than before.
    const std::size_t asked = sheet->requests.size();
    share->ShareScreen();
    RunSeconds(0.1);
    ASSERT_EQ(sheet->requests.size(), asked + 1);
    const engine::ShareSheet::Request& request = sheet->requests.back();
    EXPECT_EQ(request.path, Picture().string());
    EXPECT_EQ(request.authority, "com.example.farm.imagesharing");
    EXPECT_NE(request.text.find(" #Marrowby \nhttps://example.com/marrowby/farm-photo\n"), std::string::npos)
        << request.text;
    EXPECT_FALSE(ViewController::Instance().ViewShown(View::MapScreenShotView)) << "sharing closes the view";

    const double before = Cash();
    sheet->Release();
    RunSeconds(0.1);
    EXPECT_EQ(Cash(), row.paid ? before + 99'999.99776482582 : before);
  }
  // The identifier is held statically, so it is put back for the tests that follow.
  Configs::SetBundleIndentifier(Configs::kBuiltBundleIdentifier);
}

TEST_F(ScreenShotShareTest, TheShareWaitsThirtySecondsForThePictureThenIsRefusedAndPaysNothing) {
  struct Row {
    const char* name;
    double appearsAfter;  // < 0: never
  };
  for (const Row& row : {Row{"it appears", 5.2}, Row{"it never does", -1}}) {
    SCOPED_TRACE(row.name);
    ASSERT_TRUE(LaunchGame());  // no backend: no picture is drawn
    ViewController::Instance().CreateView(ViewController::GetViewModel(View::MapScreenShotView, ViewTransition::BounceView));
    RunSeconds(0.5);
    auto* share = dynamic_cast<MapScreenShotViewController*>(ViewController::Instance().viewDict[View::MapScreenShotView]->viewObject.Get());
    ASSERT_NE(share, nullptr);
    const double before = Cash();
    AnalyticsController::ClearRecordedCalls();
    share->ShareScreen();
    share->ShareScreen();  // a second press while the first share waits does nothing
    if (row.appearsAfter >= 0) {
      RunSeconds(row.appearsAfter);
      // Three bytes that are no picture are enough: the wait looks for the file and does not
      // decode it.
      engine::Files::Current().WriteBytes(Picture(), std::vector<std::uint8_t>{1, 2, 3});
      RunSeconds(1.0);
      EXPECT_FALSE(MapScreenShotViewController::ShareRunning());
      // One request from two presses, so the second press was dropped and not queued.
      EXPECT_EQ(sheet->requests.size(), 1u);
    } else {
      // Brackets the limit: still waiting at 29.5 s, given up by 30.5 s.
      RunSeconds(29.5);
      EXPECT_TRUE(MapScreenShotViewController::ShareRunning());
      RunSeconds(1.0);
      EXPECT_FALSE(MapScreenShotViewController::ShareRunning());
      EXPECT_TRUE(LoggedError("File not found at " + Picture().string()));
      EXPECT_TRUE(sheet->requests.empty());
      EXPECT_EQ(Cash(), before);
      EXPECT_EQ(Recorded("SendShareUIEngagementAnalytics"), 0);
    }
    EXPECT_FALSE(ViewController::Instance().ViewShown(View::MapScreenShotView));
    // SetUp also empties the folder. Otherwise the second row would find the file written by the
    // first and share it at once.
    TearDown();
    SetUp();
  }
}

TEST_F(ScreenShotShareTest, TheIslandTwinOpensItsViewAtOnceOverwritesTheFileAndPaysNothing) {
  LaunchDrawing();
  SetPrevious(2, 2'000'000);
  MapScreenShotEvents::ScreenShotEvent.Raise(false);
  RunSeconds(1.0);
  // Kept in memory because the island picture is about to replace the file.
  const auto farmPicture = engine::Files::Current().TryReadBytes(Picture());
  ASSERT_TRUE(farmPicture);
  AnalyticsController::ClearRecordedCalls();

  IsoExpansionScreenShotEvents::ScreenShotEvent.Raise(false);
  RunSeconds(0.5);
  EXPECT_FALSE(ViewController::Instance().ViewShown(View::IsoExpansionScreenShotView)) << "0.3 s after the flash";
  RunSeconds(0.5);
  EXPECT_EQ(MapScreenShotHandler::IslandPicturesTaken(), 1);
  ASSERT_TRUE(ViewController::Instance().ViewShown(View::IsoExpansionScreenShotView));
  EXPECT_EQ(Recorded("SendShareUIImpressionsAnalytics"), 1);
  // The view came up by itself, which counts as an impression but not as an opening.
  EXPECT_EQ(Recorded("SendShareUIOpenAnalytics"), 0);
  EXPECT_EQ(Game().notificationController->NotificationAddedCount(NotificationType::ShareScreenShotNotification), 1)
      << "the farm's bubble only";
  const auto islandPicture = engine::Files::Current().TryReadBytes(Picture());
  ASSERT_TRUE(islandPicture);
  EXPECT_NE(*islandPicture, *farmPicture) << "one file for both";

  auto* share = dynamic_cast<MapScreenShotViewController*>(
      ViewController::Instance().viewDict[View::IsoExpansionScreenShotView]->viewObject.Get());
  ASSERT_NE(share, nullptr);
  // With no reward to announce, the line that names it is switched off.
  EXPECT_FALSE(share->refs->buttonDescription->gameObject()->activeSelf());
  const double before = Cash();
  share->ShareScreen();
  RunSeconds(0.5);
  ASSERT_EQ(sheet->requests.size(), 1u);
  EXPECT_EQ(sheet->requests[0].subject, Language::Instance()->GetText("BaseBuildingScreenShotShareTextHeader"));
  // An island share is reported through this custom event in place of the engagement call that a
  // farm share sends.
  EXPECT_EQ(Recorded("SendCustomEventWithUserData"), 1);
  EXPECT_EQ(Cash(), before);
  EXPECT_EQ(Recorded("SendShareUIEngagementAnalytics"), 0);
  EXPECT_FALSE(ViewController::Instance().ViewShown(View::IsoExpansionScreenShotView));
  EXPECT_EQ(Game().notificationController->NotificationAddedCount(NotificationType::ShareScreenShotNotification), 1)
      << "closing the island view leaves the farm's bubble";
}

}  // namespace
