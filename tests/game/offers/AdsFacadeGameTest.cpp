// The ads facade inside the game: its plugin and pending reloads outlive a game reload, and
// an interstitial closing with or without interstitial rules standing loads the next.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/DateTime.h"
#include "game/core/GameController.h"
#include "game/offers/HCController.h"
#include "game/offers/cAdsManager.h"
#include "support/AdsTestSupport.h"
#include "support/GameSceneFixture.h"

namespace {

using engine::ads::AdKind;

// Runs the ads facade with the full game scene around it, to see what survives when the game is
// reloaded or destroyed. The recording network is installed after the scene fixture is set up and
// stays until the scene has been torn down, so the game never comes down without it. The tests
// drive adverts through the helper and compare the network's call counts before and after.
class AdsFacadeGameTest : public GameSceneFixture {
 protected:
  void SetUp() override {
    GameSceneFixture::SetUp();
    ads.Install();
  }
  void TearDown() override {
    GameSceneFixture::TearDown();
    ads.Uninstall();
  }
  AdsTestSupport ads;
};

TEST_F(AdsFacadeGameTest, AGameReloadKeepsThePluginAndItsPendingRetry) {
  ASSERT_TRUE(LaunchGame());
  ads.Start();
  HCController* plugin = HCController::Existing();
  ASSERT_NE(plugin, nullptr);
  // The failure starts the two-second retry that has to survive the reload below.
  ASSERT_TRUE(ads.FailLoad(AdKind::Rewarded));
  const int loads = ads.Calls("load rewarded");
  Game().ReloadGame();
  RunSeconds(2.1);
  EXPECT_EQ(ads.Calls("load rewarded"), loads + 1) << "the retry ran through the reload";
  // While reloading there may be no game controller at all, so its presence is checked before
  // gameLoaded is read.
  for (int i = 0; i < 600 && !(GameController::HasSharedInstance() && Game().gameLoaded); ++i) ads.Frame();
  ASSERT_TRUE(GameController::HasSharedInstance() && Game().gameLoaded);
  EXPECT_EQ(HCController::Existing(), plugin);
  EXPECT_EQ(ads.Calls("start"), 1) << "one service start, one wrapper";
  ASSERT_TRUE(ads.LoadVideo());
  EXPECT_TRUE(Game().adsManager->IsVideoAdAvailable());
}

TEST_F(AdsFacadeGameTest, AnInterstitialClosingLoadsTheNextWithOrWithoutTheRules) {
  for (bool gameStanding : {true, false}) {
    SCOPED_TRACE(gameStanding ? "rules standing" : "game torn down");
    ads.Install();
    ASSERT_TRUE(LaunchGame());
    ads.Start();
    ASSERT_TRUE(ads.LoadInterstitial());
    store->SetString(u"INTERSTITIAL_TIMER", u"0");  // the wait is long over
    ASSERT_TRUE(HCController::Instance()->ShowInterstitialAds());
    ASSERT_TRUE(ads.Open(AdKind::Interstitial));
    // Destroyed between opening and closing, so the close arrives with no game left.
    if (!gameStanding) Game().Destroy();
    const int creates = ads.Calls("create interstitial");
    ASSERT_TRUE(ads.Close(AdKind::Interstitial));
    EXPECT_EQ(ads.Calls("create interstitial"), creates + 1);
    // Each interstitial created is loaded once, so the load total can be compared with the create
    // count.
    EXPECT_EQ(ads.Calls("load interstitial"), creates + 1);
    // The first pass leaves its game standing, and it must go before the next launch.
    if (GameController::HasSharedInstance()) Game().Destroy();
  }
}

}  // namespace
