// The ads facade over a recording network: the interstitial gate, the delayed reloads, the
// reward's values, failures and the app-open advert of a run.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "app/GameReport.h"
#include "engine/core/DateTime.h"
#include "engine/core/Text.h"
#include "engine/objects/GameObject.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/platform/RemoteConfig.h"
#include "game/core/EventManager.h"
#include "game/offers/AppOpenAdManager.h"
#include "game/offers/HCAdmobController.h"
#include "game/offers/HCConstants.h"
#include "game/offers/HCController.h"
#include "game/offers/cAdsManager.h"
#include "game/online/AnalyticsController.h"
#include "support/AdsTestSupport.h"
#include "support/EngineFixture.h"

namespace {

using engine::DateTime;
using engine::TimeSpan;
using engine::ads::AdKind;

// Checks the ads facade without a game, against a recording network and fakes for preferences,
// clock and remote settings. Requests go in through cAdsManager, HCController or AppOpenAdManager,
// the helper plays the network's answers, and the results are read from recorded calls, raised
// events and the wrapper's figures. Two kinds of time are kept apart: the interstitial wait
// follows the fake wall clock, while reload delays run on simulated frames. Table-driven tests
// install the ads anew for each case, so call counts start from zero.
class AdsFacadeTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    store = std::make_shared<engine::MemoryPreferencesStore>();
    engine::PreferencesStore::SetCurrent(store);
    // A fixed UTC start: wall time moves only when a test advances or sets this clock.
    clock = std::make_shared<engine::FakeClockSource>(DateTime(2030, 1, 1, 0, 0, 0, engine::DateTimeKind::Utc));
    DateTime::SetClock(clock);
    remote = std::make_shared<engine::FakeRemoteConfig>();
    engine::RemoteConfig::SetCurrent(remote);
    // The recorded calls are static, so those of an earlier test would otherwise be counted here
    // too.
    AnalyticsController::ClearRecordedCalls();
    ads.Install();
    // Both listeners capture this, which is why their keys are kept and TearDown unsubscribes them
    // before anything else.
    rewards = EventManager::GiveRewardOnVideo.Subscribe(
        [this](AdPlacement p, RewardType t, double amount) { rewarded.emplace_back(p, t, amount); });
    closes = EventManager::AdClosed.Subscribe([this] { ++closed; });
  }
  void TearDown() override {
    EventManager::GiveRewardOnVideo.Unsubscribe(rewards);
    EventManager::AdClosed.Unsubscribe(closes);
    ads.Uninstall();
    EngineFixture::TearDown();
    // These sources are global and would otherwise carry this test's fakes into the next one.
    engine::RemoteConfig::SetCurrent(nullptr);
    DateTime::SetClock(nullptr);
    engine::PreferencesStore::SetCurrent(nullptr);
  }

  HCAdmobController& Wrapper() { return HCAdmobController::Instance(); }
  // Moves the interstitial wait along without running a frame, so no delayed reload comes due.
  void WallClockMinutes(double minutes) { clock->Advance(TimeSpan::FromMinutes(minutes)); }
  void RunSeconds(double seconds) { Frames().Advance(seconds, 30); }
  static int Analytics(const std::string& call) {
    const auto& calls = AnalyticsController::RecordedCalls();
    return int(std::count(calls.begin(), calls.end(), call));
  }
  bool LoggedError(const std::string& part) const {
    return std::any_of(logged.begin(), logged.end(), [&](const Logged& l) {
      return l.type == engine::LogType::Error && l.message.find(part) != std::string::npos;
    });
  }
  // Gives an empty string when nothing is stored, which lets a test tell whether the wait was ever
  // armed.
  std::string StoredTimer() const {
    auto text = store->GetString(u"INTERSTITIAL_TIMER");
    return text ? engine::Utf16ToUtf8(*text) : "";
  }

  AdsTestSupport ads;
  std::shared_ptr<engine::MemoryPreferencesStore> store;
  std::shared_ptr<engine::FakeClockSource> clock;
  std::shared_ptr<engine::FakeRemoteConfig> remote;
  std::vector<std::tuple<AdPlacement, RewardType, double>> rewarded;
  int closed = 0;
  engine::EventHandlerKey rewards, closes;
};

TEST_F(AdsFacadeTest, StartingMakesTheKeptPluginAndAsksForBothAdvertsOnce) {
  cAdsManager::Instance().Initialize();
  // Asking twice must not make a second plugin or repeat the calls compared below.
  cAdsManager::Instance().Initialize();
  HCController* plugin = HCController::Existing();
  ASSERT_NE(plugin, nullptr);
  EXPECT_EQ(plugin->gameObject()->Name(), "HCPlugin");
  EXPECT_TRUE(ads.network->calls.empty()) << "the service starts on the plugin's first frame";
  ads.Start();
  EXPECT_EQ(HCController::Instance(), plugin) << "one plugin";
  // Compares the whole list, so an extra, missing or reordered network call fails.
  EXPECT_EQ(ads.network->calls,
            (std::vector<std::string>{"start", "create rewarded " + HCConstants::adUnitIdRewardedVideo,
                                      "load rewarded " + HCConstants::adUnitIdRewardedVideo,
                                      "create interstitial " + HCConstants::adUnitIdInterestrials,
                                      "load interstitial " + HCConstants::adUnitIdInterestrials}));
  EXPECT_TRUE(HCAdmobController::figures().startedAt.has_value());
  EXPECT_FALSE(StoredTimer().empty()) << "the first launch arms the interstitial wait";
}

TEST_F(AdsFacadeTest, TheInterstitialGateHoldsBackForTheConfiguredMinutes) {
  // With the compiled wait of 3 minutes, a video shown at minute 4 holds the interstitial back
  // until minute 7: asking at 6 is refused, asking at 7.1 succeeds. An unreadable time counts as
  // now and the advert is shown at minute 0, so the stored value acts as the end of the wait and
  // not as its beginning.
  struct Case {
    const char* name;
    long adTimer;          // remote "AdTimerCount", 0: the compiled 3
    bool enabled;          // remote "EnableInterstitialAds"
    const char* stored;    // "INTERSTITIAL_TIMER" before the first start, null: none
    double rewardedAt;     // minutes after the start a rewarded video is shown, < 0: none
    double askAt;          // minutes after the start the interstitial is asked for
    bool loaded;
    bool shown;
  } cases[] = {
      {"first launch, a minute in", 0, true, nullptr, -1, 1, true, false},
      {"first launch, past the wait", 0, true, nullptr, -1, 3.1, true, true},
      {"a remote wait of one minute", 1, true, nullptr, -1, 1.1, true, true},
      {"a rewarded video holds it back", 0, true, nullptr, 4, 6, true, false},
      {"the rewarded hold ends", 0, true, nullptr, 4, 7.1, true, true},
      {"switched off", 0, false, nullptr, -1, 10, false, false},
      {"nothing loaded", 0, true, nullptr, -1, 10, false, false},
      {"an unreadable stored time is taken as now", 0, true, "soon", -1, 0, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ads.Install();
    // Without this the timer stored by the previous case would decide this one, and a first launch
    // could not be tested.
    store->DeleteAll();
    remote->activated.clear();
    // Zero leaves the key out entirely, so the compiled wait applies instead of a remote wait of
    // zero.
    if (c.adTimer) remote->activated["AdTimerCount"] = std::int64_t(c.adTimer);
    remote->activated["EnableInterstitialAds"] = c.enabled;
    // Has to be in place before the start, which arms the wait when nothing is stored.
    if (c.stored) store->SetString(u"INTERSTITIAL_TIMER", engine::Utf8ToUtf16(c.stored));
    // The clock is not set back between cases, so each case measures its minutes from its own
    // start.
    const DateTime start = DateTime::UtcNow();
    ads.Start();
    ASSERT_TRUE(ads.LoadVideo());
    if (c.loaded) {
      ASSERT_TRUE(ads.LoadInterstitial());
    }
    if (c.rewardedAt >= 0) {
      clock->SetUtcNow(start.AddMinutes(c.rewardedAt));
      ASSERT_TRUE(cAdsManager::Instance().ShowAds(AdPlacement::AdsOnBoost, RewardType::Cash, 0));
      // Even a video closed without a reward holds the interstitial back.
      ASSERT_TRUE(ads.Skip());
    }
    clock->SetUtcNow(start.AddMinutes(c.askAt));
    // Counted just before the request, so only what the request itself creates is measured. One is
    // expected only when the adverts are enabled and none is loaded.
    const int creates = ads.Calls("create interstitial");
    EXPECT_EQ(HCController::Instance()->ShowInterstitialAds(), c.shown);
    EXPECT_EQ(ads.Calls("show interstitial"), c.shown ? 1 : 0);
    // Switched off asks for nothing; a missing advert is asked for.
    EXPECT_EQ(ads.Calls("create interstitial") - creates, !c.enabled || c.loaded ? 0 : 1);
    if (c.shown) {
      ASSERT_TRUE(ads.Open(AdKind::Interstitial));
      ASSERT_TRUE(ads.Close(AdKind::Interstitial));
      // Loads the next advert first, so that the refusal below can only come from the wait and not
      // from a missing advert.
      ASSERT_TRUE(ads.LoadInterstitial());
      EXPECT_FALSE(HCController::Instance()->ShowInterstitialAds()) << "a shown interstitial re-arms the wait";
      EXPECT_EQ(HCAdmobController::figures().shown[AdKind::Interstitial], 1);
    }
    EXPECT_EQ(LoggedError("INTERSTITIAL_TIMER"), c.stored != nullptr);
    // The error of an unreadable time must not count against the next case.
    logged.clear();
  }
}

TEST_F(AdsFacadeTest, FailedAndClosedAdvertsAreAskedForAgainAfterTheirDelays) {
  // Each delay is checked from both sides: for 2.0 seconds nothing is asked at 1.9 and exactly one
  // call has come by 2.1.
  struct Case {
    const char* name;
    AdKind kind;
    bool closedAfterShow;
    double delay;
    const char* asked;  // the network call that asks again
  } cases[] = {
      {"a video that failed to load", AdKind::Rewarded, false, 2.0, "load rewarded"},
      {"a closed video", AdKind::Rewarded, true, 0.2, "load rewarded"},
      {"an interstitial that failed to load", AdKind::Interstitial, false, 5.0, "load interstitial"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ads.Install();
    ads.Start();
    // A video has to be loaded, shown and opened before it can close, while a failed load needs
    // only the start's own request.
    if (c.closedAfterShow) {
      ASSERT_TRUE(ads.LoadVideo());
      ASSERT_TRUE(cAdsManager::Instance().ShowAds(AdPlacement::AdsOnSpin, RewardType::Spin, 1));
      ASSERT_TRUE(ads.Open(c.kind));
      ASSERT_TRUE(ads.Close(c.kind));
    } else {
      ASSERT_TRUE(ads.FailLoad(c.kind));
    }
    // Taken after the failure or close, so the start's own load is not mistaken for the retry.
    const int before = ads.Calls(c.asked);
    RunSeconds(c.delay - 0.1);
    EXPECT_EQ(ads.Calls(c.asked), before) << "not yet";
    RunSeconds(0.2);
    EXPECT_EQ(ads.Calls(c.asked), before + 1);
  }
}

TEST_F(AdsFacadeTest, ARetryIsKeptAcrossASceneLoad) {
  engine::SceneManager::RegisterScene("First", [] { engine::GameObject::Create("FirstRoot"); });
  engine::SceneManager::RegisterScene("Second", [] { engine::GameObject::Create("SecondRoot"); });
  engine::SceneManager::LoadScene("First");
  // The scene load takes effect with a frame, so the plugin is made inside the first scene.
  ads.Frame();
  ads.Start();
  ASSERT_TRUE(ads.FailLoad(AdKind::Rewarded));
  const int before = ads.Calls("load rewarded");
  // Changes the scene while the two-second retry is pending. Both the plugin and its delayed call
  // must outlive the old scene's objects.
  engine::SceneManager::LoadScene("Second");
  RunSeconds(2.1);
  ASSERT_EQ(engine::SceneManager::ActiveSceneName(), "Second");
  EXPECT_NE(HCController::Existing(), nullptr);
  EXPECT_EQ(ads.Calls("load rewarded"), before + 1);
  ASSERT_TRUE(ads.LoadVideo());
  EXPECT_TRUE(cAdsManager::Instance().IsVideoAdAvailable());
}

TEST_F(AdsFacadeTest, AnswersReachTheGameOnlyAtAFramesStartAndCarryTheLastRequest) {
  ads.Start();
  ASSERT_TRUE(ads.LoadVideo());
  ASSERT_TRUE(cAdsManager::Instance().ShowAds(AdPlacement::AdsOnSpin, RewardType::Spin, 1));
  // An offline request in between still replaces what the reward carries.
  ads.SetOnline(false);
  EXPECT_FALSE(cAdsManager::Instance().ShowAds(AdPlacement::AdsOnNotification, RewardType::GoldenWool, 25, true));
  ads.SetOnline(true);
  // Fired on the network itself, because the helper's Open and Close also deliver the answer, and
  // the point here is that it is still held back.
  ASSERT_TRUE(ads.network->FireOpened(AdKind::Rewarded));
  ASSERT_TRUE(ads.network->FireEarnedReward(AdKind::Rewarded));
  ASSERT_TRUE(ads.network->FireClosed(AdKind::Rewarded));
  EXPECT_TRUE(rewarded.empty());
  EXPECT_EQ(closed, 0);
  EXPECT_EQ(HCAdmobController::figures().earned, 0);
  EXPECT_EQ(Analytics("SendAdsImpressionsAnalytics"), 0);
  // One frame delivers all three waiting answers.
  ads.Frame();
  ASSERT_EQ(rewarded.size(), 1u);
  // The video was shown for a spin, yet the reward carries the later wool request, because the
  // facade keeps only one placement, type and amount.
  EXPECT_EQ(rewarded[0], std::make_tuple(AdPlacement::AdsOnNotification, RewardType::GoldenWool, 25.0));
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(HCAdmobController::figures().earned, 1);
  EXPECT_EQ(Analytics("SendAdsImpressionsAnalytics"), 3) << "opened, rewarded, closed";
}

TEST_F(AdsFacadeTest, AVideoIsShownOnlyOnlineStartedAndLoaded) {
  // Taking away one condition at a time must stop the video. Only the missing advert makes the
  // show request ask for a new load; offline, unstarted or switched off, it asks for nothing.
  struct Case {
    const char* name;
    bool started, loaded, online, admob;
    bool shown;
    int loadsAsked;  // by the show request
  } cases[] = {
      {"loaded", true, true, true, true, true, 0},
      {"offline", true, true, false, true, false, 0},
      {"before the service started", false, false, true, true, false, 0},
      {"nothing loaded", true, false, true, true, false, 1},
      {"the ads switch off", true, true, true, false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ads.Install();
    if (c.started) {
      ads.Start();
      // The start's load answered: filled, or failed (so that a show may ask again).
      ASSERT_TRUE(c.loaded ? ads.LoadVideo() : ads.FailLoad(AdKind::Rewarded));
    } else {
      // The plugin gets its first frame, but the network never reports that it has started.
      cAdsManager::Instance().Initialize();
      ads.Frame();
    }
    ads.SetOnline(c.online);
    // A global switch, so every case sets it explicitly. It is set after loading, so in the last
    // case a loaded video is refused because of the switch alone.
    HCConstants::enableAdmob = c.admob;
    EXPECT_EQ(cAdsManager::Instance().IsVideoAdAvailable(), c.shown);
    const int loads = ads.Calls("load rewarded");
    EXPECT_EQ(cAdsManager::Instance().ShowAds(AdPlacement::AdsOnBoost, RewardType::Cash, 0), c.shown);
    EXPECT_EQ(ads.Calls("show rewarded"), c.shown ? 1 : 0);
    EXPECT_EQ(ads.Calls("load rewarded") - loads, c.loadsAsked);
    EXPECT_EQ(cAdsManager::Instance().placement(), AdPlacement::AdsOnBoost) << "stored whatever the outcome";
  }
}

TEST_F(AdsFacadeTest, ANoFillIsOnlyRetriedAndASkipEarnsNothing) {
  ads.Start();
  ASSERT_TRUE(ads.FailLoad(AdKind::Rewarded, "no fill"));
  EXPECT_FALSE(cAdsManager::Instance().IsVideoAdAvailable());
  EXPECT_EQ(Analytics("SendAdsBootupAnalytics"), 1 + 1) << "the request, then the failure";
  // Just past the two-second retry, so there is a new request for LoadVideo to fill.
  RunSeconds(2.1);
  ASSERT_TRUE(ads.LoadVideo());
  ASSERT_TRUE(cAdsManager::Instance().ShowAds(AdPlacement::AdsOnSpin, RewardType::Spin, 1));
  ASSERT_TRUE(ads.Skip());
  EXPECT_TRUE(rewarded.empty());
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(HCAdmobController::figures().earned, 0);
  EXPECT_EQ(HCAdmobController::figures().shown[AdKind::Rewarded], 1);
  EXPECT_FALSE(HCAdmobController::figures().showing.has_value());
}

// Builds the ads part of the game report from the current figures. The ordered JSON type keeps its
// keys in insertion order, and comparing two such objects compares that order too.
nlohmann::ordered_json AdsBlock() {
  nlohmann::ordered_json report;
  app::AppendAdsFigures(report);
  return report["ads"];
}

TEST_F(AdsFacadeTest, AnInterstitialClosedWithoutAGameOnlyLoadsTheNext) {
  // Before the service starts, the times are null and the counts zero, but every key is already
  // present.
  EXPECT_EQ(AdsBlock(), nlohmann::ordered_json::parse(R"({"startedAt":null,"showing":null,
      "shown":{"rewarded":0,"interstitial":0,"appOpen":0},"earned":0,"interstitialAt":[]})"));
  ads.Start();
  ASSERT_TRUE(ads.LoadInterstitial());
  // One minute more than the compiled wait of three, which the start has just armed.
  WallClockMinutes(4);
  ASSERT_TRUE(HCController::Instance()->ShowInterstitialAds());
  // Set by the show request itself, before the network reports the advert as opened.
  EXPECT_EQ(AdsBlock()["showing"], "interstitial");
  const int creates = ads.Calls("create interstitial");
  ASSERT_TRUE(ads.Open(AdKind::Interstitial));
  ASSERT_TRUE(ads.Close(AdKind::Interstitial));
  EXPECT_EQ(ads.Calls("create interstitial"), creates + 1);
  EXPECT_EQ(ads.Calls("load interstitial"), creates + 1);
  const nlohmann::ordered_json block = AdsBlock();
  EXPECT_TRUE(block["startedAt"].is_number());
  EXPECT_EQ(block["showing"], nullptr);
  EXPECT_EQ(block["shown"]["interstitial"], 1);
  ASSERT_EQ(block["interstitialAt"].size(), 1u);
  // The four minutes on the wall clock lie between the two times.
  EXPECT_GT(block["interstitialAt"][0].get<double>(), block["startedAt"].get<double>());
}

TEST_F(AdsFacadeTest, OnlyTheFirstAppOpenLoadOfARunIsShown) {
  // Only the answer to the very first load decides. If it fails, the second load may fill, but
  // that advert is held and not shown.
  struct Case {
    const char* name;
    bool firstFails;
    bool shown;
  } cases[] = {{"the first load fills", false, true}, {"the first load failed", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ads.Install();
    engine::GameObject* holder = engine::GameObject::Create("AppOpenAdManager");
    auto* manager = holder->AddComponent<AppOpenAdManager>();
    // Set before the first frame, on which the manager takes its place as the instance and starts
    // the service.
    manager->AppOpenID = "ca-app-pub-0000000000000000/2000000001";
    ads.Frame();
    ASSERT_EQ(AppOpenAdManager::Instance, manager);
    // A second manager removes its own object.
    engine::GameObject* second = engine::GameObject::Create("AppOpenAdManager");
    second->AddComponent<AppOpenAdManager>();
    // The second manager's object is destroyed during the next frame, so a handle is used to ask
    // whether it still exists.
    const engine::Handle<engine::GameObject> secondAlive(second);
    ads.Frame();
    EXPECT_FALSE(secondAlive);
    ads.network->FireStarted();  // the manager started the service itself
    ads.Frame();
    ASSERT_EQ(ads.Calls("load appOpen"), 1);
    if (c.firstFails) {
      ASSERT_TRUE(ads.FailLoad(AdKind::AppOpen));
      EXPECT_EQ(ads.Calls("load appOpen"), 2) << "asked again at once";
    }
    ASSERT_TRUE(ads.Load(AdKind::AppOpen));
    EXPECT_EQ(ads.Calls("show appOpen"), c.shown ? 1 : 0);
    EXPECT_TRUE(manager->IsAdAvailable()) << "shown, or held";
    if (c.shown) {
      ASSERT_TRUE(ads.Open(AdKind::AppOpen));
      EXPECT_TRUE(manager->isShowingAd);
      ASSERT_TRUE(ads.Close(AdKind::AppOpen));
      EXPECT_FALSE(manager->isShowingAd);
      // The run's first load and the one after closing. In the other case the second load comes
      // from the failure instead.
      EXPECT_EQ(ads.Calls("load appOpen"), 2) << "the next is loaded";
      ASSERT_TRUE(ads.Load(AdKind::AppOpen));
      EXPECT_EQ(ads.Calls("show appOpen"), 1) << "and held";
    }
    // The instance must be gone before the next case, or the new manager would take itself for a
    // second one and remove its own object.
    engine::Destroy(holder);
    ads.Frame();
  }
}

}  // namespace
