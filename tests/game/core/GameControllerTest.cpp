// The registry's load sequence, its launch and its life cycle, on the real game scene.

#include "game/core/GameController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <filesystem>

#include "engine/core/DateTime.h"
#include "engine/core/Time.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/SceneManager.h"
#include "engine/platform/Files.h"
#include "engine/platform/Resources.h"
#include "game/core/CryptoString.h"
#include "game/core/GameMetaData.h"
#include "game/farm/DeliveryPackageController.h"
#include "game/farm/DroneIsoController.h"
#include "game/farm/HouseIsoController.h"
#include "game/farm/HouseModel.h"
#include "game/offers/EasterController.h"
#include "game/offers/F2PController.h"
#include "game/offers/InterstitialController.h"
#include "game/offers/RandomPackController.h"
#include "game/offers/SpinWheelController.h"
#include "game/offers/StarterPack.h"
#include "game/progression/IsoMapExpansionController.h"
#include "game/progression/LevelProgressionController.h"
#include "game/core/CurrencyController.h"
#include "game/core/DatabaseManager.h"
#include "game/core/EventManager.h"
#include "game/core/GameVersionController.h"
#include "game/ui/GameUpdateView.h"
#include "game/ui/View.h"
#include "game/ui/ViewController.h"
#include "game/farm/IsoController.h"
#include "game/farm/SiloApplicationController.h"
#include "game/farm/SiloIsoController.h"
#include "game/online/IsoExpansionScreenShotController.h"
#include "game/online/LiveOpsContoller.h"
#include "game/online/MapScreenShotController.h"
#include "game/offers/HCController.h"
#include "game/online/ThirdPartyController.h"
#include "engine/platform/PlatformSignIn.h"
#include "game/progression/ResearchController.h"
#include "game/offers/VideoAdsController.h"
#include "game/online/ViralityController.h"
#include "support/GameSceneFixture.h"
#include "support/FakeBackendSession.h"

namespace {

class GameControllerTest : public GameSceneFixture {
 public:
  int Warnings(const std::string& part) const {
    return int(std::count_if(logged.begin(), logged.end(), [&](const Logged& l) {
      return l.type == engine::LogType::Warning && l.message.find(part) != std::string::npos;
    }));
  }
};

// The platform services are made closed; the launch signs in by itself only when the player
// allowed it before.
TEST_F(GameControllerTest, TheLaunchSignsInOnlyWithTheStoredPermission) {
  for (const bool allowed : {false, true}) {
    SCOPED_TRACE(allowed ? "allowed" : "not allowed");
    if (GameController::HasSharedInstance()) Game().Destroy();
    auto platform = std::make_shared<engine::FakePlatformSignIn>();
    platform->SetHold(true);
    engine::PlatformSignIn::SetCurrent(platform);
    DatabaseManager::SetBool("GpSignInPermissionStatus", allowed);
    ASSERT_TRUE(LaunchGame());
    ASSERT_TRUE(Game().thirdPartyController && Game().gpSignInController);
    EXPECT_FALSE(Game().thirdPartyController->ReadyForBackup());
    EXPECT_EQ(platform->authenticateCalls, allowed ? 1 : 0);
    engine::PlatformSignIn::SetCurrent(nullptr);
  }
}

// The load arms the birds and the first package; the wheel's weights are built at the launch,
// once the camera's opening move has ended.
TEST_F(GameControllerTest, LoadAndLaunchReachTheFeaturesInTheirOrder) {
  engine::SceneManager::LoadScene(game_scenes::kGameScene);
  // The interstitial rules are the load's last registry entry: the frame that made them ran it.
  for (int i = 0; i < 300 && !(GameController::HasSharedInstance() && Game().interstitialController); ++i)
    Frames().RunFrame(1.0 / 30.0);
  ASSERT_TRUE(GameController::HasSharedInstance() && Game().interstitialController);
  ASSERT_FALSE(Game().gameLoaded) << "the launch follows the load on a later frame";
  DroneIsoController* birds = Game().isoController->droneIsoController.Get();
  ASSERT_NE(birds, nullptr);
  EXPECT_TRUE(birds->generateDrone);
  EXPECT_TRUE(birds->droneData);
  EXPECT_TRUE(Game().deliveryPackageController->Subscribed());
  EXPECT_GT(Game().deliveryPackageController->NextIn(), 0.0);
  EXPECT_FALSE(Game().spinWheelController->probabilities) << "the wheel waits for the launch";

  for (int i = 0; i < 300 && !Game().gameLoaded; ++i) Frames().RunFrame(1.0 / 30.0);
  ASSERT_TRUE(Game().gameLoaded);
  ASSERT_TRUE(Game().spinWheelController->probabilities);
  EXPECT_EQ(Game().spinWheelController->probabilities->size(), Game().spinWheelController->spinWheelDataDict.Size());
  // Virality is initialised by the load: its counters and the tab panel are taken.
  ASSERT_TRUE(Game().viralityController);
  EXPECT_TRUE(Game().viralityController->viralityPuzzleController);
  EXPECT_TRUE(Game().viralityController->tabViewController);
  // The picture keepers are made and initialised by the load: the compiled share rewards.
  ASSERT_TRUE(Game().mapScreenShotController && Game().isoExpansionScreenShotController);
  EXPECT_EQ(Game().mapScreenShotController->RewardValueOnPrestige(), 1'000'000.0);
  EXPECT_EQ(Game().isoExpansionScreenShotController->RewardValueOnPrestige(), 1'000'000.0);
  // The reminders' channel is registered by the load.
  EXPECT_EQ(notifications->Channels(),
            (std::vector<engine::NotificationChannel>{{"CustomNotificationChannel", "Default Channel",
                                                       "Generic notifications", engine::NotificationImportance::Default}}));
  // The video offers' countdown runs from the load.
  EXPECT_TRUE(Game().videoAdsController->showAds);
  EXPECT_TRUE(Game().videoAdsController->CountdownRunning());
  // The ads facade is up: its plugin object stands, kept across scene loads.
  ASSERT_NE(HCController::Existing(), nullptr);
  EXPECT_EQ(HCController::Existing()->gameObject()->Name(), "HCPlugin");
  // The packs are real: made by the load and initialised with the configured texts (none).
  ASSERT_TRUE(Game().starterPack && Game().randomPack);
  EXPECT_EQ(Game().starterPack->serverData, "");
  EXPECT_EQ(Game().randomPack->serverData, "");
  // The island is real: initialised by the load, with its five buildings.
  ASSERT_TRUE(Game().isoMapExpansionController);
  EXPECT_TRUE(Game().isoMapExpansionController->statueController);
  // The interstitial rules are made by the load and start when the HUD's slide-in has ended.
  ASSERT_TRUE(Game().interstitialController);
  RunSeconds(1.5);
  EXPECT_TRUE(Game().interstitialController->isInitialized);

  // Outside the tutorial the launch enables touches and sends the launch analytics.
  EXPECT_FALSE(Game().IsTutorialMode);
  EXPECT_TRUE(Game().cameraTouchEnabled && Game().isoTouchEnabled);
  EXPECT_TRUE(DatabaseManager::GetBool("ClickerTutorialCompletedKey", false));
  const auto& analytics = AnalyticsController::RecordedCalls();
  const std::vector<std::string> launch = {"SendFarmLoadedAnalytics", "GameLaunched", "SendInternetStatusAnalytics"};
  auto at = std::search(analytics.begin(), analytics.end(), launch.begin(), launch.end());
  EXPECT_NE(at, analytics.end());
}

struct TutorialCase {
  const char* name;
  bool completed;
  int woolLevel;
  std::vector<int> houseLevels;  // houses 1 to 4; empty: nothing stored
  std::vector<double> held;
  bool tutorial;
};

TEST_F(GameControllerTest, TutorialModeFollowsTheStoredFarm) {
  const std::vector<TutorialCase> cases = {
      {"fresh store", false, 1, {}, {}, true},
      {"completed", true, 1, {}, {}, false},
      {"two houses built", false, 1, {1, 1, 0, 0}, {}, false},
      {"one house with 100 sheep", false, 1, {1, 0, 0, 0}, {60, 40, 0, 0}, false},
      {"one house with 99.5 sheep", false, 1, {1, 0, 0, 0}, {99.5, 0, 0, 0}, true},
      {"wool level 2", false, 2, {1, 0, 0, 0}, {3, 0, 0, 0}, false},
      {"house 1 not built, house 3 built", false, 1, {0, 0, 2, 0}, {}, true},
  };
  for (const auto& c : cases) {
    store->DeleteAll();
    if (c.completed) DatabaseManager::SetBool("ClickerTutorialCompletedKey", true);
    if (c.woolLevel != 1) DatabaseManager::SetInt("WoolLevel", c.woolLevel);
    for (std::size_t i = 0; i < c.houseLevels.size(); ++i)
      DatabaseManager::SetInt("HouseLevelKey" + std::to_string(i + 1), c.houseLevels[i]);
    for (std::size_t i = 0; i < c.held.size(); ++i)
      DatabaseManager::SetDouble("HouseUtilizationKey" + std::to_string(i + 1), c.held[i]);
    EXPECT_EQ(GameController::DecideTutorialMode(), c.tutorial) << c.name;
  }
}

TEST_F(GameControllerTest, OldCurrencyKeysMoveToTheirDoubleSuccessors) {
  DatabaseManager::SetString("GoldenWool", "25");
  DatabaseManager::SetDouble("GoldenWoolNew", 7);
  DatabaseManager::SetInt("TotalSpiritWools", 12);
  DatabaseManager::SetString("GoldenBiscuit", "2.5");
  Game().SetPrefIntToDouble();
  EXPECT_FALSE(DatabaseManager::HasKey("GoldenWool"));
  EXPECT_DOUBLE_EQ(DatabaseManager::GetDouble("GoldenWoolNew", 0), 25.0);
  EXPECT_FALSE(DatabaseManager::HasKey("TotalSpiritWools"));
  EXPECT_DOUBLE_EQ(DatabaseManager::GetDouble("TotalSpiritWoolsNew", 0), 12.0);
  EXPECT_DOUBLE_EQ(DatabaseManager::GetDouble("GoldenBiscuitNew", 0), 2.5);
  // Without the old keys nothing changes.
  DatabaseManager::SetDouble("GoldenWoolNew", 3);
  Game().SetPrefIntToDouble();
  EXPECT_DOUBLE_EQ(DatabaseManager::GetDouble("GoldenWoolNew", 0), 3.0);
}

TEST_F(GameControllerTest, SaveStateWaitsForTheLaunchAndPausesSaveOnce) {
  engine::SceneManager::LoadScene(game_scenes::kGameScene);
  // The intro has the game assembled, then the launch completes a few seconds later.
  for (int i = 0; i < 90 && !(GameController::HasSharedInstance() && Game().isoController.Get()); ++i)
    Frames().RunFrame(1.0 / 30);
  ASSERT_TRUE(GameController::HasSharedInstance());
  ASSERT_FALSE(Game().gameLoaded);
  // The video offers' lifetime count marks what a save wrote.
  VideoAdsController& videos = *Game().videoAdsController;
  videos.adsWatchedLifeTime = 5;
  Game().SaveState();
  EXPECT_FALSE(DatabaseManager::HasKey(VideoAdsController::kLifeTimeKey));

  for (int i = 0; i < 300 && !Game().gameLoaded; ++i) Frames().RunFrame(1.0 / 30);
  ASSERT_TRUE(Game().gameLoaded);
  Frames().SetApplicationPaused(true);
  videos.adsWatchedLifeTime = 6;
  Frames().SetApplicationPaused(true);  // a second pause without a resume saves nothing more
  EXPECT_EQ(DatabaseManager::GetInt(VideoAdsController::kLifeTimeKey, 0), 5);
  Frames().SetApplicationPaused(false);
  Frames().SetApplicationPaused(true);
  EXPECT_EQ(DatabaseManager::GetInt(VideoAdsController::kLifeTimeKey, 0), 6);
}

// Each real second of play saves every feature through SaveState, once, and moves the pause
// stamp to now; a time scale of 0 (game time standing still) saves all the same.
TEST_F(GameControllerTest, EachRealSecondOfPlaySavesEveryFeatureOnceAndStampsThePause) {
  auto clock = std::make_shared<engine::FakeClockSource>(
      engine::DateTime(2030, 1, 1, 0, 0, 0, engine::DateTimeKind::Utc));
  for (float timeScale : {1.0f, 0.0f}) {
    SCOPED_TRACE(timeScale);
    TearDown();
    SetUp();
    engine::DateTime::SetClock(clock);
    ASSERT_TRUE(LaunchGame());
    RunSeconds(1.0);  // the launch's resume has counted the time away
    engine::Time::SetTimeScale(timeScale);
    // Held sheep reach the store only through SaveState, and with time standing still so do
    // the currencies (their tick saves them too).
    Game().isoController->houseIsoController->GetHouseModelForHouseIndex(1)->CurrentUtilization = 7;
    Game().currencyController->goldenWool = 123;
    clock->Advance(engine::TimeSpan::FromMinutes(3));
    const std::string now = SiloIsoController::PauseStampText(engine::DateTime::UtcNow());
    // Each second's save writes the video offers' count of that second.
    for (int second = 1; second <= 3; ++second) {
      Game().videoAdsController->adsWatchedLifeTime = 70 + second;
      RunSeconds(1.0);
      EXPECT_EQ(DatabaseManager::GetInt(VideoAdsController::kLifeTimeKey, 0), 70 + second);
    }
    EXPECT_DOUBLE_EQ(DatabaseManager::GetDouble("HouseUtilizationKey1", 0), 7.0);
    EXPECT_DOUBLE_EQ(DatabaseManager::GetDouble("GoldenWoolNew", 0), 123.0);
    EXPECT_EQ(DatabaseManager::GetString("ApplicationPauseTime", ""), now);
    engine::Time::SetTimeScale(1.0f);
  }
  engine::DateTime::SetClock(nullptr);
}

TEST_F(GameControllerTest, AnOutdatedGameShowsTheDialogAndStillSavesOnPause) {
  for (GameUpdateStatus status : {GameUpdateStatus::SuggestUpdate, GameUpdateStatus::ForceUpdate}) {
    SCOPED_TRACE(int(status));
    TearDown();
    SetUp();
    if (status == GameUpdateStatus::ForceUpdate) DatabaseManager::SetString("MinVersionStringKey", "9.0.0");
    DatabaseManager::SetString("LiveVersionStringKeyValue", "9.0.0");
    ASSERT_TRUE(LaunchGame());
    ViewController& views = *Game().viewController;
    ASSERT_TRUE(views.ViewShown(View::GameUpdateView));
    auto* dialog = dynamic_cast<GameUpdateView*>(views.viewStack.back()->viewObject.Get());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->gameUpdateStatus, status);
    EXPECT_TRUE(Game().gameVersionController->IsDialogShown());
    SiloApplicationController* silos = Game().isoController->siloApplicationController.Get();
    ASSERT_NE(silos, nullptr);
    EXPECT_FALSE(silos->silosEnabled);
    Game().videoAdsController->adsWatchedLifeTime = 9;
    Frames().SetApplicationPaused(true);
    EXPECT_EQ(DatabaseManager::GetInt(VideoAdsController::kLifeTimeKey, 0), 9);
    Frames().SetApplicationPaused(false);
    RunSeconds(1.0);
    // The back key closes a suggestion and switches the handler on (no second one is made);
    // a forced update stays up with the handler off.
    views.RemoveViewByNativeBackButton();
    RunSeconds(0.5);
    EXPECT_EQ(views.ViewShown(View::GameUpdateView), status == GameUpdateStatus::ForceUpdate);
    EXPECT_EQ(Game().isoController->siloApplicationController.Get(), silos);
    EXPECT_EQ(silos->silosEnabled, status == GameUpdateStatus::SuggestUpdate);
  }
}

TEST_F(GameControllerTest, BackupsComeEveryThirtySecondsOnceTheServicesAreReady) {
  ASSERT_TRUE(LaunchGame());
  FakeBackendSession backend;
  RunSeconds(40.0);
  EXPECT_EQ(backend.Backups(), 0u);  // not ready: the attempts are dropped
  EXPECT_LT(Game().timePassedBackup, 30.0f);

  Game().thirdPartyController->readyForBackup = true;
  Game().timePassedBackup = 0;
  RunSeconds(29.5);
  EXPECT_EQ(backend.Backups(), 0u);
  RunSeconds(1.0);
  EXPECT_EQ(backend.Backups(), 1u);
  RunSeconds(30.0);
  EXPECT_EQ(backend.Backups(), 2u);
  EXPECT_EQ(std::count(AnalyticsController::RecordedCalls().begin(), AnalyticsController::RecordedCalls().end(),
                       "SendBackupUserEvent"),
            2);
}

TEST_F(GameControllerTest, AfterDestroyTheOldGameHearsNothing) {
  ASSERT_TRUE(LaunchGame());
  CurrencyController* currencies = Game().currencyController.Get();
  ASSERT_NE(currencies, nullptr);
  GameController* old = &Game();
  old->Destroy();
  EXPECT_FALSE(old->gameLoaded);
  EXPECT_FALSE(GameController::HasSharedInstance());
  GameController& fresh = GameController::SharedInstance();
  EXPECT_NE(&fresh, old);
  EXPECT_FALSE(fresh.gameLoaded);
  EXPECT_FALSE(fresh.isoController);
  // The events and channels the old game heard are empty.
  EXPECT_FALSE(EventManager::DoubleCashBoost.HasSubscribers());
  EXPECT_FALSE(EventManager::HouseWarningNotification.HasSubscribers());
  EXPECT_FALSE(EventManager::ShippingDepotWarningNotification.HasSubscribers());
  EXPECT_FALSE(LiveOpsContoller::CashRewardEvent.HasSubscribers());
  EXPECT_FALSE(ResearchController::WoolShearingRateEvent.HasSubscribers());
}

}  // namespace

namespace {

// The built-in tables without their last section, enciphered as the download cache keeps
// them: it deciphers, but does not give every section.
void CacheTablesMissingASection() {
  std::string text = engine::Resources::Current().LoadText(MetaLoader::kResourceName).value_or("");
  const auto lastSection = text.rfind("[END]", text.size() - 8);
  ASSERT_NE(lastSection, std::string::npos);
  text = text.substr(0, lastSection + 5) + "\n";
  engine::Files::Current().WriteText(MetaLoader::GetPathForDownloadMeta(), CryptoString::Encrypt(text));
}

class UndeletableFiles : public engine::DiskFiles {
 public:
  bool Delete(const std::filesystem::path& path) override { throw engine::FileError(path, "permission denied"); }
};

TEST_F(GameControllerTest, ABrokenCachedTableCopyRestartsTheLoadOnceWithNothingLeftOver) {
  CacheTablesMissingASection();
  ASSERT_TRUE(LaunchGame());
  EXPECT_EQ(Warnings("The data tables do not load"), 1);  // two passes
  EXPECT_FALSE(engine::Files::Current().FileExists(MetaLoader::GetPathForDownloadMeta()));

  engine::GameObject* world = engine::GameObject::FindWithTag("World");
  ASSERT_NE(world, nullptr);
  EXPECT_EQ(world->GetComponents<SpinWheelController>().size(), 1u);
  EXPECT_EQ(world->GetComponents<F2PController>().size(), 1u);
  EXPECT_EQ(world->GetComponents<CurrencyController>().size(), 1u);
  EXPECT_EQ(world->GetComponents<EasterController>().size(), 1u);

  // The abandoned pass's currencies hear no more live-ops rewards.
  Game().levelProgressionController->farmValue = 1000;
  Game().liveOpsContoller->simpleReward = 10;
  const double before = Game().currencyController->TotalCash();
  LiveOpsContoller::CashRewardEvent.Raise();
  EXPECT_DOUBLE_EQ(Game().currencyController->TotalCash() - before, 100.0);
}

TEST_F(GameControllerTest, AnUndeletableBrokenCopyRestartsOnlyOnce) {
  CacheTablesMissingASection();
  auto files = std::make_shared<UndeletableFiles>();
  engine::Files::SetCurrent(files);
  const bool launched = LaunchGame();
  engine::Files::SetCurrent(nullptr);
  EXPECT_TRUE(launched);
  EXPECT_EQ(Warnings("The data tables do not load"), 1);
  EXPECT_TRUE(LoggedError("could not be deleted"));
  std::filesystem::remove(MetaLoader::GetPathForDownloadMeta());
}

// Saved progress that does not read back loads with its default (or the nearest table
// level) and an error naming the key; the rest of the farm loads as stored.
TEST_F(GameControllerTest, BadStoredValuesLoadWithTheirDefaultsAndAnError) {
  DatabaseManager::SetString("TotalCash", "abc");
  DatabaseManager::SetString("VehicleLevelKey1", "1.5");
  DatabaseManager::SetInt("HouseLevelKey2", 99);
  DatabaseManager::SetDouble("GoldenWoolNew", 42);
  ASSERT_TRUE(LaunchGame());
  EXPECT_TRUE(LoggedError("TotalCash"));
  EXPECT_TRUE(LoggedError("VehicleLevelKey1"));
  EXPECT_TRUE(LoggedError("HouseLevelKey2"));
  CurrencyController& currencies = *Game().currencyController;
  EXPECT_DOUBLE_EQ(currencies.GoldenWool(), 42.0);
  EXPECT_GE(currencies.TotalCash(), 0.0);
  const auto house2 = Game().isoController->houseIsoController->GetHouseModelForHouseIndex(2);
  ASSERT_NE(house2, nullptr);
  EXPECT_EQ(house2->CurrentLevel, Game().gameMetaData->GetHouseMaxLevel());
}

}  // namespace
