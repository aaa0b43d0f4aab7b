// The HUD panel as the HUD builder makes it, over the views canvas.

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Culture.h"
#include "engine/platform/Device.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/Configs.h"
#include "game/core/DatabaseManager.h"
#include "game/core/EventManager.h"
#include "game/core/Utility.h"
#include "game/offers/RandomPackController.h"
#include "game/offers/StarterPack.h"
#include "game/online/LiveOpsContoller.h"
#include "game/progression/IsoMapExpansionController.h"
#include "game/scenes/HudScene.h"
#include "game/online/AnalyticsController.h"
#include "game/ui/CloningPodWarningController.h"
#include "game/ui/HUDIndicatorsController.h"
#include "game/ui/HudEventHandler.h"
#include "game/ui/HudMissionBarController.h"
#include "game/ui/HudPanelViewController.h"
#include "game/ui/Language.h"
#include "tests/game/ui/ViewsFixture.h"

namespace {

using engine::TimeSpan;

// Tests here mostly send values through EventManager, as the game does, and read back the texts,
// indicators and tweens of the built panel. Many steps build on the state left by the step before,
// so their order within a test matters.
class HudPanelTest : public ViewsFixture {
 public:
  void SetUp() override {
    ViewsFixture::SetUp();
    hud = hud_scene::BuildHud();
    // Lets code that goes through the view controller reach this panel.
    controller->hudPanelViewController = hud;
    Frame();
  }
  // Passes 30 as the rate, which fits the shares of 1/30 that the tests expect from one frame.
  void Run(double seconds) { Frames().Advance(seconds, 30); }
  static std::string TextOf(const engine::Handle<engine::ui::Text>& text) { return text->text(); }
  // Asks the column whether the indicator is listed, not where it is, so the answer changes with
  // the event and needs no time for the slide.
  bool Shown(const engine::Handle<engine::Transform>& indicator) {
    return hud->hudIndicatorsController->IsIndicatorVisible(indicator.Get());
  }
  float X(const engine::Handle<engine::Transform>& t) { return t->localPosition().x; }

  HudPanelViewController* hud = nullptr;
};

TEST_F(HudPanelTest, EarnedCashEasesInAndSpentCashDropsAtOnce) {
  // A credit while 0 is shown shows at once.
  EventManager::DoUpdateTotalCash(1000.0);
  Frame();
  EXPECT_DOUBLE_EQ(hud->totalCashForHud, 1000.0);
  // A purchase shows the lower total at once.
  EventManager::DoUpdateTotalCash(5000.0);
  // Sets the shown amount by hand to skip the easing, so that the next event is a pure drop from
  // 5000 to 4000.
  hud->totalCashForHud = 5000.0;
  EventManager::DoUpdateTotalCash(4000.0);
  EXPECT_DOUBLE_EQ(hud->totalCashForHud, 4000.0);

  hud->totalCashForHud = 5000.0;
  EventManager::DoUpdateTotalCash(6000.0);
  // The event only sets the target. The shown amount moves when a frame runs.
  EXPECT_DOUBLE_EQ(hud->totalCashForHud, 5000.0);
  Frame();  // closes the frame's share of the gap
  // The gap is 1000 and a frame lasts 1/30 s, so the first step is about 33.33 and the total shows
  // 5033.33.
  EXPECT_NEAR(hud->totalCashForHud, 5000.0 + 1000.0 / 30.0, 1e-3);
  double last = hud->totalCashForHud;
  // Each frame closes a share of what is left, so the steps shrink and the total must neither fall
  // back nor pass 6000. With 29/30 of the gap kept per frame, about 0.04 of the 1000 remains after
  // these 300 frames, well inside the tolerance of 1.
  for (int i = 0; i < 300; ++i) {
    Frame();
    EXPECT_GE(hud->totalCashForHud, last);
    EXPECT_LE(hud->totalCashForHud, 6000.0);
    last = hud->totalCashForHud;
  }
  EXPECT_NEAR(hud->totalCashForHud, 6000.0, 1.0);
  // The text follows the eased amount, not the target, so it is compared with the formatted field.
  EXPECT_EQ(TextOf(hud->cashText), Utility::ConvertToUIHUDString(hud->totalCashForHud, true));
}

TEST_F(HudPanelTest, CountersWriteTheirFormattedTexts) {
  EventManager::DoUpdateSheepCount(1234.9);
  // The fraction is cut off, not rounded: 1234.9 would otherwise read 1,235.
  EXPECT_EQ(TextOf(hud->sheepText), "1,234");
  EventManager::DoUpdateGoldenWool(12345678.0);
  EXPECT_EQ(TextOf(hud->goldenWoolText), Utility::ConvertToUIString(12345678.0, true));
  EventManager::DoUpdateCashPerSecond(12.5);
  EXPECT_EQ(TextOf(hud->cashPerSecondText),
            Utility::ConvertToUIHUDString(12.5, true) + " / " + Language::Instance()->GetText("TimeUnitSecond"));
  EventManager::DoUpdateUpgradeableItems(3);
  EXPECT_TRUE(hud->upgradeableItemsObj->activeSelf());
  EXPECT_EQ(TextOf(hud->upgradeableItems), "3");
  // A count of zero hides the whole badge, not just its number.
  EventManager::DoUpdateUpgradeableItems(0);
  EXPECT_FALSE(hud->upgradeableItemsObj->activeSelf());
  EventManager::DoUpdateMessageCount(-1);
  // A negative count hides the bubble as well.
  EXPECT_FALSE(hud->supportCountBubble->activeSelf());
  EventManager::DoUpdateMessageCount(2);
  EXPECT_TRUE(hud->supportCountBubble->activeSelf());

  // Switched off, the panel hears nothing.
  hud->SetEnabled(false);
  EventManager::DoUpdateSheepCount(5.0);
  // Still the earlier count: the 5 sent while disabled was not written.
  EXPECT_EQ(TextOf(hud->sheepText), "1,234");
}

TEST_F(HudPanelTest, ARepeatedCounterKeepsItsTextUntilTheTextOrCultureChanges) {
  EventManager::DoUpdateGoldenWool(1234.0);
  EXPECT_EQ(TextOf(hud->goldenWoolText), "1,234");
  // Written over from outside: the same value sent again writes its text again.
  hud->goldenWoolText->SetText("?");
  EventManager::DoUpdateGoldenWool(1234.0);
  EXPECT_EQ(TextOf(hud->goldenWoolText), "1,234");
  EventManager::DoUpdateCashPerSecond(2500.0);
  // Kept for the check below that the rate really reads differently under the other culture.
  const std::string english = TextOf(hud->cashPerSecondText);
  // Another culture formats the unchanged numbers its own way.
  engine::Culture::SetCurrent(engine::Culture::Find("de"));
  EventManager::DoUpdateGoldenWool(1234.0);
  EventManager::DoUpdateCashPerSecond(2500.0);
  EXPECT_EQ(TextOf(hud->goldenWoolText), Utility::ConvertToUIString(1234.0, true));
  // The comparison above would also pass if the formatter ignored the culture. This one proves
  // that the text changed.
  EXPECT_NE(TextOf(hud->goldenWoolText), "1,234");
  EXPECT_EQ(TextOf(hud->cashPerSecondText),
            Utility::ConvertToUIHUDString(2500.0, true) + " / " + Language::Instance()->GetText("TimeUnitSecond"));
  EXPECT_NE(TextOf(hud->cashPerSecondText), english);
  // The culture is global, so the default is put back before the unit is tested and before other
  // tests run.
  engine::Culture::SetCurrent(nullptr);
  // A new time unit shows with the unchanged rate.
  hud->timeUnitText = "sec";
  EventManager::DoUpdateCashPerSecond(2500.0);
  EXPECT_EQ(TextOf(hud->cashPerSecondText), Utility::ConvertToUIHUDString(2500.0, true) + " / sec");
}

// The cash rate is written only when its shown digits change: every value of a slow climb
// across the places where the rounding turns (ties, decimal ties, the switch to whole
// numbers and to magnitude names) reads as the amount formatted afresh.
TEST_F(HudPanelTest, AnUnchangedCashTextIsKeptAndEveryChangeShows) {
  // A fixed unit keeps the suffix constant, so only the digits can make the texts differ.
  hud->timeUnitText = "s";
  // A climb visits from, from + step, from + 2 * step and so on, 40 values in all.
  struct Climb {
    double from, step;
  };
  // Each climb crosses its turning point within the 40 steps. For example 2.6745 reaches 2.675, a
  // tie at two decimals, at step 5, and 1234.4989 reaches 1234.5, a tie for whole numbers, at step
  // 11. The climb from 999,999,999 passes one billion at step 8.
  const Climb climbs[] = {
      {0.0, 0.0013},       {2.6745, 0.0001},    {999.9893, 0.0007},  {1234.4989, 0.0001},
      {999'999.4989, 0.0001}, {1'234'499.9, 0.07}, {999'999'999.0, 0.13}, {1'000'499'999.9, 1.0}};
  for (const Climb& climb : climbs) {
    for (int i = 0; i < 40; ++i) {
      const double value = climb.from + climb.step * i;
      EventManager::DoUpdateCashPerSecond(value);
      // The expected text is formatted afresh for each value, so a text kept one step too long
      // fails here. The assertion ends the test at the first mismatch, and the message gives the
      // climb and the step.
      ASSERT_EQ(TextOf(hud->cashPerSecondText), Utility::ConvertToUIHUDString(value, true) + " / s")
          << climb.from << " + " << i << " steps";
    }
  }
  // New magnitude names (another language) show with the unchanged amount.
  EventManager::DoUpdateCashPerSecond(2'500'000.0);
  const std::string before = TextOf(hud->cashPerSecondText);
  // Replaces only the magnitude names. The prefix has 22 characters, so substr(22) keeps what
  // follows it and each name still differs by its key. An empty optional is returned for other
  // keys.
  Language::SetTextSource([](std::string_view key) -> std::optional<std::string> {
    if (key.starts_with("CurrencyShortNotations")) return "X" + std::string(key.substr(22));
    return std::nullopt;
  });
  // Utility keeps the names it has read, so without this reset the new source would not show in
  // the formatted amounts.
  Utility::ResetCurrencyStringsNotations();
  EventManager::DoUpdateCashPerSecond(2'500'000.0);
  EXPECT_NE(TextOf(hud->cashPerSecondText), before);
  EXPECT_EQ(TextOf(hud->cashPerSecondText), Utility::ConvertToUIHUDString(2'500'000.0, true) + " / s");
  // The text source is global. It is removed first and the stored names are dropped after it, so
  // that the next use reads the normal names again.
  Language::SetTextSource(nullptr);
  Utility::ResetCurrencyStringsNotations();
}

TEST_F(HudPanelTest, TheFactoryBarFollowsItsTargetAtItsSpeed) {
  EventManager::DoUpdateFactoryBar(-0.2f);
  // A target below the range is raised to 0.
  EXPECT_FLOAT_EQ(hud->factoryBarValue, 0.0f);
  hud->barFillSpeed = 0.6f;
  const float before = hud->factoryBar->value();
  Frame();
  // At 0.6 per second a frame of 1/30 s moves the bar by 0.02. The bar must start at least that
  // far above 0 for the full step to show.
  EXPECT_NEAR(before - hud->factoryBar->value(), 0.6f / 30.0f, 1e-4f);
  // 2 s at 0.6 per second covers 1.2, more than a full bar, so the end value shows that the bar
  // stops at its target and does not run past it.
  Run(2.0);
  EXPECT_FLOAT_EQ(hud->factoryBar->value(), 0.0f);
  EventManager::DoUpdateFactoryBar(0.5f);
  // Half the bar takes about 0.83 s at this speed.
  Run(2.0);
  EXPECT_FLOAT_EQ(hud->factoryBar->value(), 0.5f);
}

TEST_F(HudPanelTest, TheRunningBonusShowsItsIndicatorOnlyAboveOne) {
  struct Case {
    int count;
    float bonus;
    bool shown;
    const char* bonusText;
    const char* countText;
  };
  // The rows run in order on one panel, and the later ones depend on the earlier. A bonus of 1.0
  // does not bring the indicator in, but once 1.456 has shown it, the same 1.0 leaves it there.
  // Only the count of 0 takes it out again.
  const std::vector<Case> cases = {
      {3, 1.0f, false, "1.00x", "3 "},
      {5, 1.456f, true, "1.46x", "5 "},
      {7, 1.0f, true, "1.00x", "7 "},  // stays while sheep run
      {0, 0.0f, false, "1.00x", "7 "},  // no sheep: hidden, texts kept
  };
  for (const Case& c : cases) {
    EventManager::DoUpdateRunningSheepBonus(c.count, c.bonus);
    EXPECT_EQ(Shown(hud->runningSheepBonus), c.shown) << c.count;
    EXPECT_EQ(TextOf(hud->runningSheepBonusText), c.bonusText) << c.count;
    // The count is written with a trailing space, and the last row still expects the 7 of the row
    // before.
    EXPECT_EQ(TextOf(hud->runningSheepValueText), c.countText) << c.count;
  }
}

TEST_F(HudPanelTest, TimerTexts) {
  // One input and the text that each of the four formatters makes of it. seconds_ has its
  // underscore because seconds is already the input.
  struct Case {
    double seconds;
    std::string runningBonus, seconds_, interstitial, pack;
  };
  // The formats differ on purpose-made inputs. For 3725 s, which is 1 h 2 min 5 s, the running
  // bonus drops the hour and does not pad, giving 2:5, while the interstitial adds an hour field
  // only when it is needed and the pack has one throughout. For 61.5 the seconds text rounds up to
  // 62s where the others cut to 1. Below zero the first two keep the sign and the last two stop at
  // zero.
  const std::vector<Case> cases = {
      {90.0, "1:30", "90s", "01:30", "00:01:30"},
      {61.5, "1:1", "62s", "01:01", "00:01:01"},
      {3725.0, "2:5", "3,725s", "01:02:05", "01:02:05"},
      {0.0, "0s", "0s", "00:00", "00:00:00"},
      {-2.0, "-2s", "-2s", "00:00", "00:00:00"},
  };
  for (const Case& c : cases) {
    // The first two formatters take a TimeSpan, the other two plain seconds.
    const TimeSpan span = TimeSpan::FromSeconds(c.seconds);
    EXPECT_EQ(HudPanelViewController::RunningBonusTimerText(span), c.runningBonus) << c.seconds;
    EXPECT_EQ(HudPanelViewController::SecondsTimerText(span), c.seconds_) << c.seconds;
    EXPECT_EQ(HudPanelViewController::InterstitialTimerText(c.seconds), c.interstitial) << c.seconds;
    EXPECT_EQ(HudPanelViewController::PackTimerText(c.seconds), c.pack) << c.seconds;
  }
}

TEST_F(HudPanelTest, BoostsShowTheirIndicatorsAndTimers) {
  BoostModel running(BoostType::RunningBonus, true);
  // The remaining time is worked out from the start time and the 600 s length, so the boost must
  // carry both.
  running.timeWhenStarted = engine::DateTime::Now();
  running.boostTime = 600.0f;
  EventManager::DoFireRunningBonusBoostNotification(running);
  Frame();
  EXPECT_TRUE(Shown(hud->runningBonusTimerObj));
  const std::string timer = TextOf(hud->runningBonusBoostTimerValueText);
  // Just under ten minutes reads 9:59, and the full ten minutes read 10:0 because seconds are not
  // padded. Which one shows depends on how much time has passed since the start was taken.
  EXPECT_TRUE(timer == "9:59" || timer == "10:0") << timer;

  BoostModel cash(BoostType::DoubleCashForAds, true, 3.0f);
  EventManager::DoFireDoubleCashBoostNotification(cash);
  // The multiplier of 3.0 is written without decimals, and at once, before a frame has run.
  EXPECT_EQ(TextOf(hud->xCashValueText), "3x");
  EXPECT_TRUE(Shown(hud->videoDoubleBonus));
  BoostModel cashOff(BoostType::DoubleCashForAds, false);
  EventManager::DoFireDoubleCashBoostNotification(cashOff);
  EXPECT_EQ(TextOf(hud->xCashValueText), "2x");  // the stored multiplier, 2 when none
  EXPECT_FALSE(Shown(hud->videoDoubleBonus));
}

TEST_F(HudPanelTest, TheCloneButtonLeavesAndReturnsToItsPlaceOverRepeatedBoosts) {
  // Read before the first boost, as both later checks measure from it.
  const glm::vec3 rest = hud->clickerBtn->localPosition();
  BoostModel on(BoostType::UnlimitedSheepForWool, true), off(BoostType::UnlimitedSheepForWool, false);
  EventManager::DoFireUnlimitedSheepBoostNotification(on);
  Run(0.5);
  // While sheep are unlimited the button sits 530 below its rest.
  EXPECT_NEAR(hud->clickerBtn->localPosition().y, rest.y - 530.0f, 1e-3f);
  EXPECT_TRUE(Shown(hud->infiniteSheepTimerObj));
  // Switched back and forth mid-slide, it still ends exactly where it started.
  for (int i = 0; i < 4; ++i) {
    // Each round turns the button round before it has settled. A move measured from its current
    // place would leave an error each time, and four rounds would add them up.
    EventManager::DoFireUnlimitedSheepBoostNotification(off);
    Run(0.1);
    EventManager::DoFireUnlimitedSheepBoostNotification(on);
    Run(0.15);
  }
  EventManager::DoFireUnlimitedSheepBoostNotification(off);
  Run(0.5);
  EXPECT_NEAR(hud->clickerBtn->localPosition().y, rest.y, 1e-3f);
  EXPECT_FALSE(Shown(hud->infiniteSheepTimerObj));
}

TEST_F(HudPanelTest, BankPopOutsSlideOutFirstAndEachKeepsItsOwnMovingFlag) {
  // Read before any time has run, because the pop-outs slide out to the right by 265 soon after
  // the HUD starts.
  const float piggyRest = X(hud->sheepyBankObj), orbRest = X(hud->orbBankObj);
  Run(0.5);
  EXPECT_FALSE(hud->isSheepBankVisible);
  EXPECT_FALSE(hud->isOrbBankVisible);
  EXPECT_NEAR(X(hud->sheepyBankObj), piggyRest + 265.0f, 1e-3f);

  // Before the game has loaded an update does not keep it in.
  EventManager::DoUpdatePiggyBank(12345);
  EXPECT_EQ(TextOf(hud->sheepyBankValueText), "12,345");
  Run(0.7);  // it came in and, its hide time long past, went straight out again
  EXPECT_FALSE(hud->isSheepBankVisible);
  EXPECT_NEAR(X(hud->sheepyBankObj), piggyRest + 265.0f, 1e-3f);

  // From here an update may hold a pop-out in view. The orb bank also needs the island with its
  // tutorial completed, as the end of this test shows.
  Game().gameLoaded = true;
  auto* island = engine::GameObject::Create("Island")->AddComponent<IsoMapExpansionController>();
  island->isTutorialCompleted = true;
  Game().isoMapExpansionController = island;
  Configs::SetBaseBuildingEnabled(true);
  EventManager::DoUpdatePiggyBank(20);
  // Staggers the two moves by 0.1 s, so that one ends while the other is still running.
  Run(0.1);
  EventManager::DoUpdateOrbBank(1500.0);  // starts while the piggy is still moving
  EXPECT_TRUE(hud->isOrbBankTweening);
  // The piggy has now had 0.27 s and the orb 0.17 s. With one shared flag, the arrival of the
  // first would also mark the second as still.
  Run(0.17);  // the piggy arrives; the orb is still on its way
  EXPECT_FALSE(hud->isSheepBankTweening);
  EXPECT_TRUE(hud->isOrbBankTweening);
  // Brings the orb's own time to 0.37 s, enough for it to arrive.
  Run(0.2);
  EXPECT_NEAR(X(hud->sheepyBankObj), piggyRest, 1e-3f);
  EXPECT_NEAR(X(hud->orbBankObj), orbRest, 1e-3f);
  Run(3.0);  // 2.5 s after the last update they slide out again
  EXPECT_FALSE(hud->isSheepBankVisible);
  EXPECT_NEAR(X(hud->sheepyBankObj), piggyRest + 265.0f, 1e-3f);
  EXPECT_NEAR(X(hud->orbBankObj), orbRest + 265.0f, 1e-3f);

  // Without the island tutorial done the orb pop-out stays out; its text is written anyway.
  island->isTutorialCompleted = false;
  EventManager::DoUpdateOrbBank(2.0);
  // Checked right after the event: no slide in has begun.
  EXPECT_FALSE(hud->isOrbBankVisible);
  EXPECT_EQ(TextOf(hud->orbBankValueText), Utility::ConvertToUIString(2.0, true));
}

TEST_F(HudPanelTest, TheOfferLoopRunsOnceHoweverOftenItIsAskedFor) {
  // The offer code reads the live-ops controller from the game, so one has to exist before the
  // calls.
  Game().liveOpsContoller = std::make_shared<LiveOpsContoller>();
  DatabaseManager::SetBool("OfferAvailable", true);
  engine::ui::Image* image = hud->liveOpsOfferImage.Get();
  // Other HUD tweens may be running, so the test counts the difference and not the total.
  const std::size_t before = engine::Tweens::Count();
  for (int i = 0; i < 3; ++i) hud->OfferNotification(true);
  EXPECT_EQ(engine::Tweens::Count(), before + 1);
  // Lets the loop play, so that the checks below see a reset and not an image that was left
  // untouched.
  Run(3.1);
  hud->OfferNotification(false);
  EXPECT_FALSE(engine::Tweens::IsTweening(image));
  // Exact equality: stopping assigns full opacity and does not ease towards it.
  EXPECT_EQ(image->color().a, 1.0f);
  // A quaternion with w of 1 means no rotation.
  EXPECT_NEAR(image->transform()->localRotation().w, 1.0f, 1e-6f);

  DatabaseManager::SetBool("OfferClaimed", true);  // a claimed offer does not call for attention
  hud->OfferNotification(true);
  EXPECT_FALSE(engine::Tweens::IsTweening(image));
  hud->LoadIcon();
  EXPECT_NE(image->sprite(), nullptr);
}

TEST_F(HudPanelTest, TheWoolLevelPulseReplacesItselfAndResetStopsIt) {
  engine::Transform* icon = hud->woolLevelIcon->transform();
  const std::size_t before = engine::Tweens::Count();
  hud->NextLevelUpgradeAvailableNotification();
  hud->NextLevelUpgradeAvailableNotification();
  // Two calls add a single tween: the second pulse takes the place of the first, so their scalings
  // cannot stack.
  EXPECT_EQ(engine::Tweens::Count(), before + 1);
  Run(0.1);
  EXPECT_GT(hud->woolLevelIcon->transform()->localScale().x, 1.0f);
  DatabaseManager::SetInt("WoolLevel", 40);  // past the last icon: the last one shows
  hud->ResetState();
  EXPECT_FALSE(engine::Tweens::IsTweening(icon));
  // Killing the tween alone would leave the icon at its size of that moment, so the scale must be
  // set back to exactly 1.
  EXPECT_EQ(icon->localScale(), glm::vec3(1.0f));
  EXPECT_EQ(hud->woolLevelIcon->sprite(), engine::ui::Sprites::Find("Icons/WoolLevel15"));
}

TEST_F(HudPanelTest, APackCountdownShowsThePacksTimerAndEndsAtItsEnd) {
  // The packs' timers count from their stored end; the HUD asks them every 0.5 s.
  auto ends = [](TimedPack& pack, double seconds) {
    pack.SavedTime = 120;
    // A negative number of seconds gives an end that has already passed.
    pack.endTime = engine::DateTime::Now().AddSeconds(seconds);
  };
  Game().starterPack = std::make_shared<StarterPack>();
  // The extra 0.6 s keeps the shown second steady: 3725.6 less the 0.2 s run below is 3725.4,
  // which still reads 01:02:05.
  ends(*Game().starterPack, 3725.6);
  EventManager::DoUpdateStarterPack(StarterPackEvent::StartCounter);
  EventManager::DoUpdateStarterPack(StarterPackEvent::StartCounter);  // one countdown only
  Run(0.2);
  EXPECT_EQ(TextOf(hud->starterPackTime), "01:02:05");
  EXPECT_TRUE(hud->starterPackCountdownRunning);
  Run(0.3);  // the counter also brings the button in from off the edge
  EXPECT_FLOAT_EQ(hud->starterPackNotification->localPosition().x, HudPanelViewController::kPackButtonX);
  // Only the stored end changes. The countdown has to notice it at its next query.
  ends(*Game().starterPack, -1.0);  // the end has passed
  // Long enough for two queries at 0.5 s apart.
  Run(1.1);
  EXPECT_FALSE(hud->starterPackCountdownRunning);
  // Uninitialising stops a running countdown and hides the after-image.
  Game().randomPack = std::make_shared<RandomPackController>();
  ends(*Game().randomPack, 50.6);
  EventManager::DoUpdateRandomPack(RandomPackEvent::StartRandomCounter);
  Run(0.2);
  EventManager::DoUpdateRandomPack(RandomPackEvent::RandomPackUnInitialize);
  EXPECT_FALSE(hud->randomPackCountdownRunning);
  // Moves the end after the countdown has stopped. A countdown still running would pick up about
  // 40 s within the next second, so the unchanged 00:00:50 proves that it is gone.
  ends(*Game().randomPack, 40.0);
  Run(1.0);
  EXPECT_EQ(TextOf(hud->randomPackTime), "00:00:50");
}

TEST_F(HudPanelTest, ThePackTestHookExistsOnlyInDevelopmentBuilds) {
  Game().starterPack = std::make_shared<StarterPack>();
  Game().randomPack = std::make_shared<RandomPackController>();
  const std::string text = "Durration=10;GoldenWool=2000;CashAmount=5;DogID=1;MultiplierValue=20";
  Configs::SetStarterPackData(text);
  Configs::SetRandomPackData(text);
  // The release case comes first, because the development case leaves both packs stored as running
  // and would spoil a check for false after it.
  for (bool development : {false, true}) {
    engine::Device::Current().SetDevelopmentBuild(development);
    hud->StarterpackTestig();
    EXPECT_EQ(Game().randomPack->StoredRunning(), development);
    EXPECT_EQ(Game().starterPack->StoredRunning(), development);
  }
}

TEST_F(HudPanelTest, TheMissionLineIsColouredInEnglishOnly) {
  // Language index 0 gets the colour tag and a space before the mission. Other indexes, such as 1
  // here, join the two texts with nothing between them.
  EXPECT_EQ(HudPanelViewController::MissionLineText(0, "Mission:", "Clone 5 sheep"),
            "<Color=#F7BF3CFF>Mission:</Color> Clone 5 sheep");
  EXPECT_EQ(HudPanelViewController::MissionLineText(1, "Mission:", "Clone 5 sheep"), "Mission:Clone 5 sheep");
  HudMission mission{12, 0.5, 100.0};
  hud->SetMissionLine(&mission);
  // The first member of the mission becomes the current mission number.
  EXPECT_EQ(hud->currentMission, 12);
  EXPECT_FALSE(hud->missionLine.empty());
  hud->SetMissionLine(nullptr);  // none: an empty line, the current mission kept
  EXPECT_TRUE(hud->missionLine.empty());
  EXPECT_EQ(hud->currentMission, 12);
}

TEST_F(HudPanelTest, WarningsAreRecordedAndFloatOverTheFactoryBar) {
  CloningPodWarningController* pod = hud->cloningPodWarningController.Get();
  auto* text = pod->warningText.Get();
  hud->ShowHudWarning(CloningBarWarning::WarningHouseOutOfSpace);
  hud->ShowHudWarning(CloningBarWarning::WarningPodOutOfSpace);  // replaces the running one
  // The list keeps both warnings in the order they were raised, although only the second is still
  // on display.
  EXPECT_EQ(hud->warnings, (std::vector<CloningBarWarning>{CloningBarWarning::WarningHouseOutOfSpace,
                                                           CloningBarWarning::WarningPodOutOfSpace}));
  EXPECT_TRUE(text->gameObject()->activeSelf());
  EXPECT_EQ(text->text(), Language::Instance()->GetText("TapErrorTextBarEmpty"));
  Run(1.0);
  // The text floats up from its stored start position, and after 1 s it is more than 20 above it.
  EXPECT_GT(pod->transform()->localPosition().y, pod->initialPos.y + 20.0f);
  Run(1.1);
  // 2.1 s in all: the text object is switched off when the warning ends.
  EXPECT_FALSE(text->gameObject()->activeSelf());
}

TEST_F(HudPanelTest, TheSlideInEndsInTheGamesCompletion) {
  hud->HideHUDBeforeLaunch();
  // Hiding before the launch also switches the interstitial container off. Animating switches it
  // on again at once, before the slide has run.
  EXPECT_FALSE(hud->interstitialContainer->activeSelf());
  hud->AnimateHUDonLaunch();
  EXPECT_TRUE(hud->interstitialContainer->activeSelf());
  Run(0.5);
  // The last part of the slide ends after about 1 s, so at 0.5 s the completion has not yet
  // reached the interstitial controller. The next 0.6 s take it past that point.
  EXPECT_FALSE(Game().interstitialController->isInitialized);
  Run(0.6);
  EXPECT_TRUE(Game().interstitialController->isInitialized);  // the interstitial rules started
  // Tabs are refused while the dog-house view disables the HUD.
  hud->DisableHud();
  EXPECT_TRUE(Tabs().isHudDisable);
  hud->EnableHud();
  EXPECT_FALSE(Tabs().isHudDisable);
}

// --- The button handlers -----------------------------------------------------------------------

TEST_F(HudPanelTest, MessageAndPackButtonsOpenTheirViews) {
  auto* handler = hud->GetComponent<HudEventHandler>();
  Game().IsTutorialMode = true;
  handler->ShowMessage();  // not during the tutorial
  EXPECT_FALSE(controller->ViewShown(View::LiveOpsMessageView));
  handler->OpenStarterPack();  // checks nothing first
  EXPECT_TRUE(controller->ViewShown(View::StarterPackView));
  // Lets the opened view settle before the next request is tried.
  Settle();
  Game().IsTutorialMode = false;
  handler->ShowMessage();  // a view is shown already
  EXPECT_FALSE(controller->ViewShown(View::LiveOpsMessageView));
  controller->RemoveAllViews();
  Settle();
  handler->ShowMessage();
  EXPECT_TRUE(controller->ViewShown(View::LiveOpsMessageView));
}

TEST_F(HudPanelTest, ShopFeedbackIslandAndBonusButtons) {
  auto* handler = hud->GetComponent<HudEventHandler>();
  // The shop opening is seen through its recorded analytics call. The vector is read afresh each
  // time the lambda runs.
  auto screens = [] {
    const auto& calls = AnalyticsController::RecordedCalls();
    return std::count(calls.begin(), calls.end(), "UIScreenAnalytics");
  };
  // A baseline, because building the HUD or earlier steps may have recorded calls already.
  const auto before = screens();
  Game().IsTutorialMode = true;
  handler->ShopBtnClicked();
  // The tutorial blocks the shop button, so the count has not moved.
  EXPECT_EQ(screens(), before);
  Game().IsTutorialMode = false;
  handler->AddGoldenWoolBtnClicked();
  EXPECT_EQ(screens(), before + 1);

  handler->FeedbackBtnClicked();
  // rfind with position 0 can match only at the very start, so this tests for the prefix.
  EXPECT_EQ(engine::Device::Current().LastRequestedURL().rfind("mailto:", 0), 0u);

  handler->GoToBaseBuilding();  // no island in the scene: nothing
  auto* island = engine::GameObject::Create("Island")->AddComponent<IsoMapExpansionController>();
  island->isNotificationClicked = true;
  Game().isoMapExpansionController = island;
  handler->GoToBaseBuilding();  // the island HUD takes the farm HUD's place
  HudMissionBarController* bar = hud->MissionBar();
  // The next lines dereference the bar, so the test ends here if there is none.
  ASSERT_NE(bar, nullptr);
  // Going to the island switches the mission bar off, places its text at the off-screen x and dims
  // its background, ready for a later slide in.
  EXPECT_FALSE(hud->missionBar->activeSelf());
  EXPECT_FLOAT_EQ(hud->missionText->transform()->localPosition().x, bar->OffScreenX());
  EXPECT_NEAR(bar->missionBg->color().a, HudMissionBarController::kDimAlpha, 1e-6);

  hud->ShowRunningBonusInfo();
  EXPECT_TRUE(Info().IsDialogOpen());
}

}  // namespace
