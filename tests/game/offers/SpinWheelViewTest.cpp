// The wheel's turn and the spin wheel's view: the angle a turn ends on, the easing curves,
// a free spin played through the view's buttons, the offline and no-video paths, and a
// video closed before its reward.

#include <gtest/gtest.h>

#include <cmath>

#include "app/GameReport.h"
#include "engine/core/Random.h"
#include "engine/objects/GameObject.h"
#include "game/core/EventManager.h"
#include "game/offers/BoostModel.h"
#include "game/offers/cAdsManager.h"
#include "game/offers/VideoAdsController.h"
#include "support/AdsTestSupport.h"
#include "game/online/AnalyticsController.h"
#include "game/scenes/SpinWheelScene.h"
#include "game/ui/SpinWheel.h"
#include "tests/game/offers/SpinWheelFixture.h"
#include "tests/support/EngineFixture.h"

namespace {

// --- The wheel alone ----------------------------------------------------------------------------

class SpinWheelTurnTest : public EngineFixture {
 protected:
  // Prizes and curves are set before the first frame runs. After that frame anglePerItem is 45:
  // 360 degrees over the 8 prizes.
  SpinWheel* MakeWheel() {
    engine::GameObject* object = engine::GameObject::Create("Wheel");
    auto* wheel = object->AddComponent<SpinWheel>();
    wheel->prize = spin_wheel_scene::WheelPrizes();
    wheel->animationCurves = spin_wheel_scene::WheelCurves();
    Frames().RunFrame(1.0 / 30.0);
    return wheel;
  }
};

TEST_F(SpinWheelTurnTest, ATurnEndsSevenTurnsPastItsSegmentAndReportsItsPrize) {
  SpinWheel* wheel = MakeWheel();
  EXPECT_EQ(wheel->anglePerItem, 45.0f);
  // The only 4 is segment 3: 3 x 45 + 2520 degrees from zero.
  float got = 0;
  wheel->SpinForXReward(4.0f, [&](float prize) { got = prize; });
  EXPECT_TRUE(wheel->spinning);
  // A turn lasts about five seconds: at 4.9 s it is still going and has reported nothing, and at
  // 5.2 s it is over.
  Frames().Advance(4.9, 30);
  EXPECT_TRUE(wheel->spinning);
  EXPECT_EQ(got, 0.0f);
  Frames().Advance(0.3, 30);
  EXPECT_FALSE(wheel->spinning);
  EXPECT_EQ(wheel->itemNumber, 3);
  // Compared exactly, which works because the curves end on exactly 1: 135 + 2520 = 2655.
  EXPECT_EQ(wheel->Angle(), 2655.0f);
  EXPECT_EQ(got, 4.0f);

  // The next turn starts from where this one left the wheel within one turn (135 degrees).
  wheel->SpinForItem(0);
  Frames().Advance(5.2, 30);
  // Segment 0 gives 0 x 45 + 2520. The target is counted from zero and not added to the 2655 of
  // the turn before, so the angle does not grow from turn to turn.
  EXPECT_EQ(wheel->Angle(), 2520.0f);
  EXPECT_EQ(wheel->itemNumber, 3) << "a turn onto a segment keeps the prize's segment";
}

// The prize 2 stands on segments 0, 2, 4 and 6, and the wheel picks one of them at random for each
// turn. The callback must report 2 whichever it is, and forty turns from a fixed seed reach all
// four.
TEST_F(SpinWheelTurnTest, APrizeOnSeveralSegmentsLandsOnEachOfThem) {
  SpinWheel* wheel = MakeWheel();
  std::set<int> segments;
  engine::Random::Seed(5);
  for (int i = 0; i < 40; ++i) {
    float got = 0;
    wheel->SpinForXReward(2.0f, [&](float prize) { got = prize; });
    Frames().Advance(5.2, 30);
    EXPECT_EQ(got, 2.0f);
    segments.insert(wheel->itemNumber);
  }
  EXPECT_EQ(segments, (std::set<int>{0, 2, 4, 6}));
}

// The curve value is the share of the turn already made. A value other than 1 at the end would
// stop the wheel beside its segment, and a dip on the way would turn it backwards.
TEST(SpinWheelCurves, ThreeEaseOutCurvesRiseFromZeroToExactlyOne) {
  const auto curves = spin_wheel_scene::WheelCurves();
  ASSERT_EQ(curves.size(), 3u);
  for (const auto& curve : curves) {
    EXPECT_EQ(curve.Evaluate(0.0f), 0.0f);
    EXPECT_EQ(curve.Evaluate(1.0f), 1.0f);
    float last = 0.0f;
    for (int i = 1; i <= 100; ++i) {
      const float c = curve.Evaluate(float(i) / 100.0f);
      EXPECT_GE(c, last) << "never turns back";
      EXPECT_LE(c, 1.0f) << "never overshoots";
      last = c;
    }
    // Eases out: more than half way at half time, and slow at the end.
    EXPECT_GT(curve.Evaluate(0.5f), 0.6f);
    // The last twentieth of the time covers less than a hundredth of the way, so the wheel creeps
    // to its stop.
    EXPECT_LT(curve.Evaluate(1.0f) - curve.Evaluate(0.95f), 0.01f);
  }
}

TEST(SpinWheelSegments, EveryPrizeOfTheTableIsOnTheWheel) {
  const auto& prizes = spin_wheel_scene::WheelPrizes();
  // The position in this list is the segment number, which is why the turn tests expect the 4 on
  // segment 3.
  EXPECT_EQ(prizes, (std::vector<float>{2, 3, 2, 4, 2, 3, 2, 8}));
  // A table reward missing from the wheel would leave SpinForXReward no segment to land on.
  for (float prize : {2.0f, 3.0f, 4.0f, 8.0f}) EXPECT_NE(std::find(prizes.begin(), prizes.end(), prize), prizes.end());
}

// --- The view in the game -----------------------------------------------------------------------

class SpinWheelViewTest : public SpinWheelFixture {
 protected:
  void SetUp() override {
    SpinWheelFixture::SetUp();
    // Needs the fake device, which the base's SetUp has just created.
    ads.Install(device);
  }
  void TearDown() override {
    // Taken out before the base drops the device the ads were installed on.
    ads.Uninstall();
    SpinWheelFixture::TearDown();
  }
  AdsTestSupport ads;
  SpinWheel* Wheel(SpinWheelView* view) { return view->spinWheel.Get(); }
  std::string Text(engine::Handle<engine::ui::Text>& text) { return text ? text->text() : "(none)"; }
  // Counts exact matches among all calls recorded so far, so a figure covers everything up to that
  // point of the test and not just the last step.
  static int Analytics(const std::string& call) {
    const auto& calls = AnalyticsController::RecordedCalls();
    return int(std::count(calls.begin(), calls.end(), call));
  }
};

TEST_F(SpinWheelViewTest, AFreeSpinGivesFourAndTheKeepButtonStartsItsBoost) {
  // Written before the launch, which loads it as the one credit this spin uses.
  DatabaseManager::SetInt("SpinWheelCountKey", 1);
  Launch();
  SpinWheelView* view = OpenWheel();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(Tabs().GetCurrentViewType(), HudView::SpinWheelView);
  EXPECT_TRUE(Tappable(view, "SpinButton"));
  EXPECT_TRUE(Tappable(view, "SpinNoButton"));
  // Keep appears only once there is a prize to keep.
  EXPECT_FALSE(Active(view, "SpinKeepButton"));
  EXPECT_FALSE(Tabs().bg->activeSelf()) << "the tab panel's background is hidden under the wheel";
  EXPECT_FALSE(Tabs().closeButton->activeSelf());

  Press(view, "SpinButton");
  RunSeconds(0.2);
  EXPECT_TRUE(Wheel(view)->spinning);
  EXPECT_FALSE(Active(view, "SpinButton"));
  EXPECT_EQ(Text(view->spinningText), "Spinning...");
  // Together with the 0.2 s above this makes 6 s, enough for the turn of about five seconds and
  // the change to the result buttons.
  RunSeconds(5.8);
  EXPECT_FALSE(Wheel(view)->spinning);
  EXPECT_EQ(Spin().spinCount, 0);
  EXPECT_EQ(Spin().lifetimeSpinCount, 1);
  // It is the first spin of this game, so the prize is the 4 and the weights move from 45, 30, 17,
  // 8 to 47, 32, 11, 10.
  EXPECT_EQ(Spin().generatedReward, 4.0f);
  EXPECT_EQ(Weights(), (std::vector<float>{47, 32, 11, 10}));
  EXPECT_EQ(Wheel(view)->Angle(), 2655.0f);
  EXPECT_TRUE(Tappable(view, "SpinKeepButton"));
  EXPECT_TRUE(Tappable(view, "SpinAgainButton"));
  EXPECT_EQ(Text(view->keepButtonText), "Keep 4x");
  EXPECT_EQ(Text(view->congratsDescText), "You got a 4x cash boost for 4 hours!");
  nlohmann::ordered_json spun;
  app::AppendSpinFigures(spun);
  // The whole object is compared, so a figure added, renamed or moved in the report shows up here.
  EXPECT_EQ(spun["spin"], nlohmann::ordered_json::parse(R"({"credits":0,"lifetime":1,"weights":[47,32,11,10],"prize":4})"));

  // The boost is started once: the boosts raise the double-cash event as it starts.
  int started = 0;
  EventManager::DoubleCashBoost.Subscribe([&](BoostModel&) { ++started; });
  Press(view, "SpinKeepButton");
  RunSeconds(0.5);
  EXPECT_EQ(started, 1);
  // Keep also closes the wheel, and the tab panel gets back the background and close button that
  // were hidden under it.
  EXPECT_NE(Tabs().GetCurrentViewType(), HudView::SpinWheelView);
  EXPECT_TRUE(Tabs().bg->activeSelf());
  EXPECT_TRUE(Tabs().closeButton->activeSelf());
  RunSeconds(1.0);
  EXPECT_FALSE(Game().viewController->blockerView->activeSelf()) << "the page under the wheel takes taps again";

  // Again with no credit and no video: the warning, and the payout stays on.
  view = OpenWheel();
  // The only credit is spent and this test has not started the ads, so there is neither a spin nor
  // a video to offer.
  Press(view, "SpinButton");
  RunSeconds(0.5);
  EXPECT_EQ(TopNotificationView(), "DialogView");
  // The payout is switched off while a video shows. A refused request must not leave it off, as no
  // video would end and switch it on again.
  EXPECT_TRUE(SilosEnabled());
  // The dialog is over the wheel and takes the taps.
  engine::Component* dialog = Game().viewController->notificationViewStack.back()->viewObject.Get();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(Tappable(dialog, "OkButton"));
  EXPECT_FALSE(Tappable(view, "SpinButton"));
  nlohmann::ordered_json refused;
  app::AppendPayoutSwitchFigures(refused);
  EXPECT_EQ(refused["payoutSwitch"], true);
  EXPECT_EQ(Spin().lifetimeSpinCount, 1);
  EXPECT_EQ(cAdsManager::Instance().placement(), AdPlacement::AdsOnSpin);
  EXPECT_EQ(ads.Calls("show rewarded"), 0);
  // The request is recorded as an impression even though no video was shown. The placement call is
  // recorded only when one is, as the test of the closed video shows.
  EXPECT_EQ(Analytics("SendAdsImpressionsAnalytics"), 1);
  EXPECT_EQ(Analytics("SendAdsPlacementAnalytics"), 0);
}

// The true in the ViewObject asks for a spin as the view opens. Offline the request is dropped
// with a warning and both credits stay; online the same opening uses one, 2 to 1.
TEST_F(SpinWheelViewTest, AnOpeningThatAsksForASpinSpinsAtOnceAndOfflineNothingIsUsed) {
  DatabaseManager::SetInt("SpinWheelCountKey", 2);
  Launch();
  device->SetInternetReachable(false);
  SpinWheelView* view = OpenWheel(ViewObject(true));
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(Game().viewController->ViewShown(View::InternetWarningView));
  EXPECT_EQ(Spin().spinCount, 2);
  EXPECT_FALSE(Spin().autoSpin);
  // The warning lies over the tabs, so it is removed first.
  Game().viewController->RemoveView();
  Tabs().CloseAllTabs();
  RunSeconds(0.5);
  EXPECT_TRUE(Tabs().closeButton->activeSelf()) << "closed from elsewhere, the panel has its close button back";

  device->SetInternetReachable(true);
  OpenWheel(ViewObject(true));
  RunSeconds(0.2);
  EXPECT_EQ(Spin().spinCount, 1);
  EXPECT_EQ(Spin().lifetimeSpinCount, 1);
}

// Closing a video early gives no credit but also does not cancel the wish to spin. autoSpin stays
// set, and a credit that comes later is used without another press.
TEST_F(SpinWheelViewTest, AVideoClosedWithoutItsRewardLeavesTheSpinWanted) {
  Launch();
  ads.Start();
  ads.LoadVideo();
  SpinWheelView* view = OpenWheel();
  ASSERT_NE(view, nullptr);
  Press(view, "SpinButton");
  EXPECT_TRUE(Spin().autoSpin);
  EXPECT_FALSE(SilosEnabled()) << "the video is not time away";
  // Counted when the video is shown, so closing it early does not take it back.
  EXPECT_EQ(Game().videoAdsController->adsWatchedLifeTime, 1) << "the video counts towards the offers' caps";
  EXPECT_EQ(Analytics("SendAdsPlacementAnalytics"), 1);

  EXPECT_EQ(ads.Calls("show rewarded"), 1);
  ASSERT_TRUE(ads.Skip());
  RunSeconds(0.5);
  // The payout comes back when the video closes, with or without the reward.
  EXPECT_TRUE(SilosEnabled());
  EXPECT_TRUE(Spin().autoSpin);
  EXPECT_EQ(Spin().lifetimeSpinCount, 0);

  // The next credit spins at once.
  EventManager::DoGiveRewardOnVideo(AdPlacement::AdsOnSpin, RewardType::Spin, 1.0);
  RunSeconds(0.2);
  EXPECT_FALSE(Spin().autoSpin);
  // The credit was added and spent within the 0.2 s, so the count is 0 again and the lifetime
  // count tells that a spin took place.
  EXPECT_EQ(Spin().spinCount, 0);
  EXPECT_EQ(Spin().lifetimeSpinCount, 1);
  EXPECT_TRUE(Wheel(view)->spinning);
}

}  // namespace
