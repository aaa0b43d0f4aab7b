// The interstitial rules in the launched game scene, on the recording ads network: who
// qualifies for either kind, the forced cadence, the rewarded icon, its tap and the reward,
// the packs and the one-time activation wait.

#include "game/offers/InterstitialController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Text.h"
#include "engine/core/Time.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/platform/Device.h"
#include "game/core/Configs.h"
#include "game/core/Constants.h"
#include "game/core/DatabaseManager.h"
#include "game/core/EventManager.h"
#include "game/offers/HCAdmobController.h"
#include "game/online/AnalyticsController.h"
#include "game/ui/InternetWarningView.h"
#include "support/AdsTestSupport.h"
#include "support/GameSceneFixture.h"

namespace {

struct Player {
  int paid = 0;
  int sessions = 2;
  bool activated = true;
  bool rewardedActivated = true;  // the one-time activation wait has passed
  bool starterPackRunning = false;
};

// A pack that runs for a day from now, with a configuration that validates, so the load keeps
// it running. `starter` picks the starter pack, else the random pack.
void SeedRunningPack(bool starter) {
  const std::string text = "Durration=1440;GoldenWool=2000;CashAmount=5;DogID=1;MultiplierValue=20";
  const engine::DateTime end = engine::DateTime::Now().AddMinutes(1440);
  if (starter) {
    Configs::SetStarterPackData(text);
    DatabaseManager::SetBool(Constants::IsStarterPackRunning, true);
    DatabaseManager::SetInt(Constants::SPInitialTime, 1440);
    DatabaseManager::SetTime(Constants::SPStartTime, end);
  } else {
    Configs::SetRandomPackData(text);
    DatabaseManager::SetBool(Constants::IsRandomPackRunning, true);
    DatabaseManager::SetInt(Constants::RPInitialTime, 1440);
    DatabaseManager::SetTime(Constants::RPStartTime, end);
  }
}

class InterstitialControllerTest : public GameSceneFixture {
 protected:
  void TearDown() override {
    GameSceneFixture::TearDown();
    ads.Uninstall();
  }

  // Seeds the player, launches the game and runs until the HUD's slide-in has started the
  // rules, with an interstitial loaded and the spacing of full-screen ads passed.
  void Launch(const Player& player) {
    DatabaseManager::SetInt("AmountPaidKey", player.paid);
    DatabaseManager::SetInt("SessionNumber", player.sessions - 1);  // the launch counts one more
    DatabaseManager::SetBool("ActivatedUser", player.activated);
    DatabaseManager::SetBool("isRewardedAdsActivated", player.rewardedActivated);
    if (player.starterPackRunning) SeedRunningPack(true);
    ads.Install();
    ASSERT_TRUE(LaunchGame());
    ads.Start();
    LetInterstitialsThrough();
    ASSERT_TRUE(ads.LoadInterstitial());
    for (int i = 0; i < 300 && !Rules().isInitialized; ++i) RunSeconds(0.1);
    ASSERT_TRUE(Rules().isInitialized);
    started = engine::Time::GameTime();
    rewards.clear();
    EventManager::InterstitialReward.Subscribe(
        [this](int multiplier) { rewards.emplace_back(engine::Time::GameTime() - started, multiplier); });
  }
  // Runs until `seconds` after the rules started.
  void RunUntil(double seconds) {
    const double left = started + seconds - engine::Time::GameTime();
    if (left > 0) RunSeconds(left);
  }

  InterstitialController& Rules() { return *Game().interstitialController; }
  static int Sent(const std::string& call) {
    const auto& calls = AnalyticsController::RecordedCalls();
    return int(std::count(calls.begin(), calls.end(), call));
  }
  static int ForcedShows() { return Sent("SendForcedInterstitialAdImpressionAnalytics"); }

  // The spacing of full-screen adverts: passed (no stored time), or an hour ahead.
  static void LetInterstitialsThrough() {
    engine::PreferencesStore::Current().DeleteKey(engine::Utf8ToUtf16(HCAdmobController::kInterstitialTimerKey));
  }
  static void HoldInterstitialsBack() {
    const std::string due = std::to_string(engine::DateTime::Now().AddMinutes(60).ToBinary());
    engine::PreferencesStore::Current().SetString(engine::Utf8ToUtf16(HCAdmobController::kInterstitialTimerKey),
                                                  engine::Utf8ToUtf16(due));
  }
  // The interstitial on screen closes; the facade asks for the next, which is let through.
  void CloseInterstitialAndLoadTheNext() {
    ASSERT_TRUE(ads.Close(engine::ads::AdKind::Interstitial));
    LetInterstitialsThrough();
    ASSERT_TRUE(ads.LoadInterstitial());
  }

  AdsTestSupport ads;
  double started = 0.0;
  std::vector<std::pair<double, int>> rewards;  // (seconds after the start, multiplier)
};

// --- Who qualifies --------------------------------------------------------------------------

struct GateRow {
  const char* name;
  Player player;
  int forcedSpendingLimit;
  bool forced;
  bool icon;
};

TEST_F(InterstitialControllerTest, SpendingAndSessionsDecideBothKinds) {
  const GateRow rows[] = {
      {"a second-session player who paid nothing", {}, 0, true, true},
      {"a player who paid anything", {.paid = 1}, 0, false, false},
      {"the first session", {.sessions = 1}, 0, false, false},
      {"payments up to a raised forced limit", {.paid = 3}, 5, true, false},
      {"a player not yet activated", {.activated = false}, 0, true, false},
      {"a running starter pack", {.starterPackRunning = true}, 0, true, false},
  };
  for (const GateRow& row : rows) {
    SCOPED_TRACE(row.name);
    TearDown();
    SetUp();
    Configs::SetFIASpendingLimit(row.forcedSpendingLimit);
    Launch(row.player);
    EXPECT_EQ(Rules().IconShown(), row.icon);
    RunUntil(41.0);
    EXPECT_EQ(ForcedShows(), row.forced ? 1 : 0);
  }
}

TEST_F(InterstitialControllerTest, ForcedAttemptsComeEvery40SecondsAndAPaymentEndsThem) {
  Launch({.activated = false});
  RunUntil(39.5);
  EXPECT_EQ(ForcedShows(), 0);
  RunUntil(40.5);
  EXPECT_EQ(ForcedShows(), 1);
  EXPECT_TRUE(Rules().isForcedAdShowing);
  CloseInterstitialAndLoadTheNext();
  EXPECT_FALSE(Rules().IsAdAlreadyShowing());
  RunUntil(79.5);
  EXPECT_EQ(ForcedShows(), 1);
  RunUntil(80.5);
  EXPECT_EQ(ForcedShows(), 2);

  // A payment: the next step ends the cycle for the run.
  CloseInterstitialAndLoadTheNext();
  DatabaseManager::SetInt("AmountPaidKey", 1);
  RunUntil(200.0);
  EXPECT_EQ(ForcedShows(), 2);
}

TEST_F(InterstitialControllerTest, ARefusedForcedAttemptStillHidesTheIcon) {
  Launch({});
  ASSERT_TRUE(Rules().IconShown());
  HoldInterstitialsBack();
  RunUntil(40.5);
  EXPECT_EQ(ForcedShows(), 0);
  EXPECT_FALSE(Rules().IconShown());
  // Nothing polls while the loaded ad waits: the icon stays hidden.
  RunUntil(70.0);
  EXPECT_FALSE(Rules().IconShown());
  // The next attempt gets through; after its close the poll waits for the next load and
  // the rewarded check brings the icon back.
  LetInterstitialsThrough();
  RunUntil(80.5);
  EXPECT_EQ(ForcedShows(), 1);
  ASSERT_TRUE(ads.Close(engine::ads::AdKind::Interstitial));
  RunSeconds(2.0);
  EXPECT_FALSE(Rules().IconShown());
  ASSERT_TRUE(ads.LoadInterstitial());
  RunSeconds(1.1);
  EXPECT_TRUE(Rules().IconShown());
  EXPECT_TRUE(rewards.empty());  // a forced close rewards nothing
}

// --- The rewarded icon ----------------------------------------------------------------------

TEST_F(InterstitialControllerTest, TheRewardRaisesTheMultiplierAndOne30SecondsLater) {
  Configs::SetFIASpendingLimit(-1);  // no forced ads in the way
  Launch({});
  ASSERT_TRUE(Rules().IconShown());
  EXPECT_FALSE(DatabaseManager::ReadBool("isRewardedFirstTime", true));  // the tutorial text was shown once
  EXPECT_EQ(Sent("SendRewardedInterstitialAdImpressionAnalytics"), 1);

  ASSERT_TRUE(Rules().ShowRewardedInterstitialAd());
  EXPECT_EQ(Sent("SendRewardedInterstitialAdEngangmentAnalytics"), 1);
  EXPECT_EQ(Sent("SendRewardedInterstitialAdViewedAnalytics"), 1);
  const double tapped = engine::Time::GameTime() - started;
  ASSERT_TRUE(ads.Close(engine::ads::AdKind::Interstitial));
  ASSERT_EQ(rewards.size(), 1u);
  EXPECT_EQ(rewards[0].second, 2);
  EXPECT_EQ(Rules().CurrentMultiplier(), 2);
  EXPECT_TRUE(Rules().isAdRewardRunning);
  const double closed = rewards[0].first;
  EXPECT_GE(closed, tapped);

  LetInterstitialsThrough();
  ASSERT_TRUE(ads.LoadInterstitial());
  RunUntil(closed + 29.9);
  EXPECT_EQ(rewards.size(), 1u);
  RunUntil(closed + 30.1);
  ASSERT_EQ(rewards.size(), 2u);
  EXPECT_EQ(rewards[1].second, 1);
  EXPECT_NEAR(rewards[1].first - closed, 30.0, 0.05);
  EXPECT_FALSE(Rules().IconShown());
  // After the pause of 5 s the icon comes back for the loaded ad.
  RunUntil(closed + 34.9);
  EXPECT_FALSE(Rules().IconShown());
  RunUntil(closed + 35.2);
  EXPECT_TRUE(Rules().IconShown());
  EXPECT_EQ(Sent("SendRewardedInterstitialAdImpressionAnalytics"), 2);
}

TEST_F(InterstitialControllerTest, ARewardOfNoSecondsStillEndsAtOne) {
  Configs::SetFIASpendingLimit(-1);
  Configs::SetRIARewardDuration(0);
  Launch({});
  ASSERT_TRUE(Rules().ShowRewardedInterstitialAd());
  ASSERT_TRUE(ads.Close(engine::ads::AdKind::Interstitial));
  ASSERT_EQ(rewards.size(), 2u);
  EXPECT_EQ(rewards[0].second, 2);
  EXPECT_EQ(rewards[1].second, 1);
  EXPECT_FALSE(Rules().isAdRewardRunning);
  EXPECT_EQ(Rules().CurrentMultiplier(), 1);
}

TEST_F(InterstitialControllerTest, ATapWhileAnAdShowsIsRefusedWithoutEngagement) {
  Configs::SetFIASpendingLimit(-1);
  Launch({});
  ASSERT_TRUE(Rules().ShowRewardedInterstitialAd());
  EXPECT_EQ(Sent("SendRewardedInterstitialAdEngangmentAnalytics"), 1);
  EXPECT_FALSE(Rules().ShowRewardedInterstitialAd());
  EXPECT_EQ(Sent("SendRewardedInterstitialAdEngangmentAnalytics"), 1);
  EXPECT_EQ(Sent("SendRewardedInterstitialAdViewedAnalytics"), 1);
}

TEST_F(InterstitialControllerTest, AnOfflineTapWarnsAndShowsNothing) {
  Configs::SetFIASpendingLimit(-1);
  Launch({});
  ads.SetOnline(false);
  EXPECT_FALSE(Rules().ShowRewardedInterstitialAd());
  EXPECT_EQ(Sent("SendRewardedInterstitialAdEngangmentAnalytics"), 1);
  EXPECT_EQ(Sent("SendRewardedInterstitialAdViewedAnalytics"), 0);
  EXPECT_FALSE(Rules().IsAdAlreadyShowing());
  RunSeconds(0.5);
  EXPECT_NE(Frames().FindObjectOfType<InternetWarningView>(), nullptr);
}

TEST_F(InterstitialControllerTest, AGateRefusalChecksAgainAndReturnsFalse) {
  Configs::SetFIASpendingLimit(-1);
  Launch({});
  HoldInterstitialsBack();
  EXPECT_FALSE(Rules().ShowRewardedInterstitialAd());
  EXPECT_FALSE(Rules().isRewardedAdShowing);
  EXPECT_TRUE(Rules().IconShown());  // still loaded: the check shows it again
}

// --- Packs and the activation wait -----------------------------------------------------------

TEST_F(InterstitialControllerTest, TheActivationWaitTakesAMinuteOnce) {
  Configs::SetFIASpendingLimit(-1);
  Launch({.rewardedActivated = false});
  RunUntil(59.5);
  EXPECT_FALSE(Rules().IconShown());
  EXPECT_FALSE(DatabaseManager::ReadBool("isRewardedAdsActivated", false));
  RunUntil(60.5);
  EXPECT_TRUE(Rules().IconShown());
  EXPECT_TRUE(DatabaseManager::ReadBool("isRewardedAdsActivated", false));
}

TEST_F(InterstitialControllerTest, EitherPacksEndStartsTheActivationWait) {
  struct PackRow {
    const char* name;
    const char* runningKey;
    std::function<void(bool ended)> raise;  // the pack's end, or another status
    std::function<bool(const InterstitialController&)> running;
  };
  const PackRow rows[] = {
      {"starter pack", "IsStarterPackRunning",
       [](bool ended) {
         EventManager::DoUpdateStarterPack(ended ? StarterPackEvent::StarterPackUnInitialize
                                                 : StarterPackEvent::StartCounter);
       },
       [](const InterstitialController& r) { return r.isStarterPackRunning; }},
      {"random pack", "IsRandomPackRunning",
       [](bool ended) {
         EventManager::DoUpdateRandomPack(ended ? RandomPackEvent::RandomPackUnInitialize
                                                : RandomPackEvent::StartRandomCounter);
       },
       [](const InterstitialController& r) { return r.isRandomPackRunning; }},
  };
  for (const PackRow& row : rows) {
    SCOPED_TRACE(row.name);
    TearDown();
    SetUp();
    Configs::SetFIASpendingLimit(-1);
    SeedRunningPack(std::string_view(row.runningKey) == Constants::IsStarterPackRunning);
    Launch({});
    EXPECT_TRUE(row.running(Rules()));
    EXPECT_FALSE(Rules().IconShown());
    // Other statuses are ignored.
    row.raise(false);
    RunUntil(90.0);
    EXPECT_FALSE(Rules().IconShown());

    DatabaseManager::SetBool(row.runningKey, false);
    row.raise(true);
    const double ended = engine::Time::GameTime() - started;
    EXPECT_FALSE(row.running(Rules()));
    RunUntil(ended + 59.5);
    EXPECT_FALSE(Rules().IconShown());
    RunUntil(ended + 60.5);
    EXPECT_TRUE(Rules().IconShown());
  }
}

TEST_F(InterstitialControllerTest, TheRulesStartOnceAndNeverInTheTutorial) {
  Configs::SetFIASpendingLimit(-1);
  Launch({});
  EXPECT_EQ(Sent("SendRewardedInterstitialAdImpressionAnalytics"), 1);
  Rules().LoadData();  // a later slide-in
  EXPECT_EQ(Sent("SendRewardedInterstitialAdImpressionAnalytics"), 1);

  InterstitialController fresh;
  Game().IsTutorialMode = true;
  fresh.LoadData();
  EXPECT_FALSE(fresh.isInitialized);
  Game().IsTutorialMode = false;
}

}  // namespace
