// The silo views in the launched game scene: the welcome-back payout and its collection
// paths, the double collection through a rewarded video, the silos page of the Build tab and
// the stats page, over an injected wall clock.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/input/Input.h"
#include "engine/platform/Device.h"
#include "engine/ui/Button.h"
#include "engine/core/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/Text.h"
#include "game/offers/PiggyBankController.h"
#include "game/core/CurrencyController.h"
#include "game/core/DatabaseManager.h"
#include "game/core/EventManager.h"
#include "game/farm/HouseIsoController.h"
#include "game/farm/IsoController.h"
#include "game/farm/SiloApplicationController.h"
#include "game/farm/SiloIsoController.h"
#include "game/farm/SiloViewController.h"
#include "game/farm/SiloWelcomeBackViewController.h"
#include "game/farm/StatsViewController.h"
#include "game/offers/F2PController.h"
#include "game/offers/cAdsManager.h"
#include "support/AdsTestSupport.h"
#include "game/scenes/SiloViewsScene.h"
#include "game/ui/GameLanguage.h"
#include "game/ui/HUDTabButtons.h"
#include "game/ui/HudView.h"
#include "game/ui/Language.h"
#include "game/ui/TabViewController.h"
#include "game/ui/UIButtonSound.h"
#include "game/ui/ViewController.h"
#include "tests/support/GameSceneFixture.h"
#include "tests/support/StoreTestSupport.h"

namespace {

using engine::DateTime;
using engine::TimeSpan;
using Record = std::map<std::string, double>;

// Test fixture that launches the whole game with a fake wall clock and a fake ad service. Launch
// is kept out of SetUp so that a test can first write saved values, such as silo counts or house
// sheep, which the game then starts with. Time moves in two ways: clock->Advance shifts the wall
// clock that absence is measured by, while RunSeconds runs frames for transitions, refills and
// refreshes.
class SiloViewsTest : public GameSceneFixture {
 protected:
  void SetUp() override {
    GameSceneFixture::SetUp();
    silo_views_scene::RegisterSiloViews();
    // The payout list is static and outlives a game, so entries from an earlier test or loop case
    // would break the checks on its size.
    SiloWelcomeBackViewController::ClearPayouts();
    clock = std::make_shared<engine::FakeClockSource>(DateTime(2030, 1, 1, 0, 0, 0, engine::DateTimeKind::Utc));
    DateTime::SetClock(clock);
    DatabaseManager::SetBool("ClickerTutorialCompletedKey", true);
    ads.Install();
  }
  // The injected clock is dropped last, so code that runs while the game is torn down still reads
  // the fake time, and the next user of DateTime does not inherit it.
  void TearDown() override {
    ads.Uninstall();
    GameSceneFixture::TearDown();
    DateTime::SetClock(nullptr);
  }

  // Needs SetUp to have run, and any saved values to be written already. The ad fake is started
  // after the game is up. A failed ASSERT here returns from this helper, not from the test that
  // called it.
  void Launch() {
    ASSERT_TRUE(LaunchGame());
    ads.Start();
    RunSeconds(1.0);  // the launch's resume step
  }
  AdsTestSupport ads;

  // These accessors go through Game() on every call instead of caching, so they stay valid in
  // tests that tear the game down and launch it again for each case.
  SiloIsoController& Silos() { return *Game().isoController->siloIsoController; }
  SiloApplicationController& Handler() { return *Game().isoController->siloApplicationController; }
  ViewController& Views() { return *Game().viewController; }
  double Cash() { return Game().currencyController->TotalCash(); }
  // Minutes of absence as saved by the game. A missing key reads as 0, the same value that a
  // collection is expected to leave.
  float StoredMinutes() { return DatabaseManager::ReadFloat("ApplicationPauseInterval", 0.0f); }
  bool WelcomeBackShown() { return Views().ViewShown(View::SiloWelcomeBackView); }

  // The clock has to move between the pause and the resume, otherwise the span would not count as
  // absence. The second of frames afterwards gives the resume step time to run and to open the
  // welcome-back view.
  void Away(TimeSpan span) {
    Frames().SetApplicationPaused(true);
    clock->Advance(span);
    Frames().SetApplicationPaused(false);
    RunSeconds(1.0);
  }

  // Opens the welcome-back view with a record and lets its transition end.
  SiloWelcomeBackViewController* OpenWelcomeBack(const Record& record) {
    Views().CreateView(
        ViewController::GetViewModel(View::SiloWelcomeBackView, ViewTransition::BounceView, ViewObject(record)));
    RunSeconds(0.5);
    return WelcomeBack();
  }
  SiloWelcomeBackViewController* WelcomeBack() {
    return Frames().FindObjectOfType<SiloWelcomeBackViewController>(true);
  }

  // The key is held for one frame and released for the next, so a second call in the same test
  // counts as a new press.
  void BackKey() {
    engine::Input::InjectKey(engine::Key::Escape, true);
    Frames().RunFrame(1.0 / 30.0);
    engine::Input::InjectKey(engine::Key::Escape, false);
    Frames().RunFrame(1.0 / 30.0);
  }

  // Expects each child of the container to be an icon whose first child carries the Image that
  // fills. Results keep the child order, so index 0 is the first silo.
  static std::vector<float> IconFills(engine::Transform* container) {
    std::vector<float> fills;
    for (engine::Transform* icon : container->Children())
      fills.push_back(icon->GetChild(0)->gameObject()->GetComponent<engine::ui::Image>()->fillAmount());
    return fills;
  }

  // A null handle gives "?", so a missing text shows up as a failed comparison instead of a crash.
  static std::string TextOf(const engine::Handle<engine::ui::Text>& text) { return text ? text->text() : "?"; }

  // Shared with DateTime, which reads it, while the tests keep this pointer to advance it.
  std::shared_ptr<engine::FakeClockSource> clock;
};

// --- Welcome back -----------------------------------------------------------------------------

TEST_F(SiloViewsTest, EveryCollectionPathDuringTheRefillPaysOnce) {
  enum class Path { Collect, Cross, BackKey, Video };
  struct Case {
    const char* name;
    Path first;
    double factor;
  } cases[] = {
      {"collect button", Path::Collect, 1.0},
      {"cross", Path::Cross, 1.0},
      {"back key", Path::BackKey, 1.0},
      {"video reward", Path::Video, 2.0},
  };
  // Triggers one collection path on the current view. The view is looked up again on each call, so
  // the same lambda works after a relaunch and for the repeated attempts during the refill.
  auto take = [this](Path path) {
    SiloWelcomeBackViewController* view = WelcomeBack();
    switch (path) {
      case Path::Collect: view->OnPressCollectAndRefillBtn(); break;
      case Path::Cross: view->OnPressCrossBtn(); break;
      case Path::BackKey: BackKey(); break;
      case Path::Video:
        // The event carries an amount of 0.0, yet 10000 is expected for a record of 5000: the
        // payout comes from the view's own record, doubled, and not from the amount in the event.
        EventManager::DoGiveRewardOnVideo(AdPlacement::AdsOnWelcomeBack, RewardType::Cash, 0.0);
        Frames().RunFrame(1.0 / 30.0);
        break;
    }
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Gives each case a fresh game inside one test. The order is TearDown first because the
    // framework has already called SetUp before the body, and it will call TearDown once more
    // after it.
    TearDown();
    SetUp();
    Launch();  // empty houses: the farm earns nothing by itself meanwhile
    // Away the whole cap: the silos are empty, so the refill runs its full length.
    const double cap = Silos().GetAwayTimeCap();
    DatabaseManager::SetFloat("ApplicationPauseInterval", float(cap));
    ASSERT_NE(OpenWelcomeBack({{"MoneyMadeWhileAwayKey", 5000.0}, {"SheepMadeWhileAwayKey", 0.0},
                               {"MinsWhileAwayKey", cap}}),
              nullptr);
    // Three minutes pass with the view open. The later check that the away time is near 0
    // therefore depends on the collection setting a new stamp, not on the clock having stood
    // still.
    clock->Advance(TimeSpan::FromMinutes(3));
    const double before = Cash();

    take(c.first);
    EXPECT_TRUE(WelcomeBack()->Collected());
    // Every path again while the silos refill.
    for (Path again : {Path::Collect, Path::Cross, Path::BackKey, Path::Video}) take(again);
    EXPECT_DOUBLE_EQ(Cash() - before, 5000.0 * c.factor);
    ASSERT_EQ(SiloWelcomeBackViewController::Payouts().size(), 1u);
    EXPECT_EQ(SiloWelcomeBackViewController::Payouts()[0].factor, c.factor);
    EXPECT_EQ(StoredMinutes(), 0.0f);
    EXPECT_NEAR(Silos().GetUserAwayTime(), 0.0f, 0.05f);  // restamped at the collection

    RunSeconds(1.0);
    EXPECT_FALSE(WelcomeBackShown());
    // The back key during the refill was the view's: it did not ask to quit.
    EXPECT_FALSE(Views().ViewShown(View::GameQuitMessageView));
    // Checked again once the view has closed, since a payment made at the end of the refill would
    // slip past the first check.
    EXPECT_DOUBLE_EQ(Cash() - before, 5000.0 * c.factor);
  }
}

TEST_F(SiloViewsTest, AReopenedViewPaysAgainAndOtherPlacementsPayNothing) {
  Launch();
  const Record record{{"MoneyMadeWhileAwayKey", 700.0}, {"SheepMadeWhileAwayKey", 0.0}, {"MinsWhileAwayKey", 10.0}};
  OpenWelcomeBack(record);
  const double before = Cash();
  // A reward for another placement reaches the same event, so the view has to compare the
  // placement: it stays open and the cash does not change.
  EventManager::DoGiveRewardOnVideo(AdPlacement::AdsOnSpin, RewardType::Cash, 0.0);
  RunSeconds(0.5);
  EXPECT_TRUE(WelcomeBackShown());
  EXPECT_EQ(Cash(), before);

  WelcomeBack()->OnPressCollectAndRefillBtn();
  RunSeconds(1.0);
  ASSERT_FALSE(WelcomeBackShown());
  OpenWelcomeBack(record);
  // The collected flag belongs to one opening. If it survived the reopening, the second press
  // would pay nothing and the total would stay at 700 instead of 1400.
  EXPECT_FALSE(WelcomeBack()->Collected());
  WelcomeBack()->OnPressCollectAndRefillBtn();
  EXPECT_DOUBLE_EQ(Cash() - before, 1400.0);
}

TEST_F(SiloViewsTest, ADoubleCollectionPaysTwiceTheCashAndTheSheep) {
  DatabaseManager::SetDouble("HouseUtilizationKey1", 1.0);  // room left in house 1
  Launch();
  HouseIsoController& houses = *Game().isoController->houseIsoController;
  OpenWelcomeBack({{"MoneyMadeWhileAwayKey", 300.0}, {"SheepMadeWhileAwayKey", 2.0}, {"MinsWhileAwayKey", 10.0}});
  const double before = Cash();
  EventManager::DoGiveRewardOnVideo(AdPlacement::AdsOnWelcomeBack, RewardType::Cash, 0.0);
  Frames().RunFrame(1.0 / 30.0);
  // With a sheep in the house the farm can earn during the frame, so up to one second of income is
  // tolerated above 2 x 300 = 600.
  EXPECT_NEAR(Cash() - before, 600.0, Game().currencyController->CashPerSecond() + 1e-9);
  EXPECT_DOUBLE_EQ(houses.addSiloSheepCount, 4.0);
}

TEST_F(SiloViewsTest, ADoubleVideosReturnPaysNoTimeAway) {
  DatabaseManager::SetDouble("HouseUtilizationKey1", 20.0);  // the farm makes cash while away
  Launch();
  // Loaded before the return, because the layout with the double button is expected as soon as the
  // view opens.
  ads.LoadVideo();
  Away(TimeSpan::FromMinutes(30));
  ASSERT_TRUE(WelcomeBackShown());
  SiloWelcomeBackViewController* view = WelcomeBack();
  EXPECT_TRUE(view->bigDoubleButton->activeSelf());  // a video is available
  EXPECT_FALSE(view->bigCollectButton->activeSelf());
  // The offer is computed by the game from the 30 minutes away, so it is read from the view and
  // later compared with itself, not with a fixed figure.
  const double offered = view->cashAmount;
  const float counted = StoredMinutes();

  view->OnPressAd2XCollectBtn();
  EXPECT_EQ(ads.Calls("show rewarded"), 1);
  // The payout is switched off while the video plays. This keeps the coming pause and resume from
  // being treated as a new absence, which would change the stored minutes and the offer.
  EXPECT_FALSE(Handler().silosEnabled);
  Away(TimeSpan::FromMinutes(40));  // the video keeps the player away
  EXPECT_FLOAT_EQ(StoredMinutes(), counted);
  EXPECT_EQ(view->cashAmount, offered);

  // Taken after the second absence, so the difference holds the doubled offer and, at most, a
  // little farm income.
  const double before = Cash();
  ASSERT_TRUE(ads.Open(engine::ads::AdKind::Rewarded));
  ASSERT_TRUE(ads.EarnReward());  // the video's reward, handed over at the next frame's start
  EXPECT_NEAR(Cash() - before, 2.0 * offered, Game().currencyController->CashPerSecond() + 1e-6);
  EXPECT_TRUE(Handler().silosEnabled);
  EXPECT_EQ(StoredMinutes(), 0.0f);
  EXPECT_NEAR(Silos().GetUserAwayTime(), 0.0f, 0.05f);
  RunSeconds(2.0);
  EXPECT_FALSE(WelcomeBackShown());
}

TEST_F(SiloViewsTest, AVideoThatDoesNotStartSwitchesThePayoutBackOn) {
  Launch();  // no video loaded
  SiloWelcomeBackViewController* view =
      OpenWelcomeBack({{"MoneyMadeWhileAwayKey", 50.0}, {"SheepMadeWhileAwayKey", 0.0}, {"MinsWhileAwayKey", 5.0}});
  EXPECT_TRUE(view->bigCollectButton->activeSelf());  // no video: the single layout stays
  view->OnPressAd2XCollectBtn();
  // The placement is recorded even though no show call follows. With no video to wait for, the
  // payout must be enabled again at once and the view left uncollected, so the player can still
  // take the single amount.
  EXPECT_EQ(cAdsManager::Instance().placement(), AdPlacement::AdsOnWelcomeBack);
  EXPECT_EQ(ads.Calls("show rewarded"), 0);
  EXPECT_TRUE(Handler().silosEnabled);
  EXPECT_TRUE(WelcomeBackShown());
  EXPECT_FALSE(view->Collected());
}

TEST_F(SiloViewsTest, IconFillsShowTheGrainLeftInTheBuiltSilos) {
  struct Case {
    const char* name;
    int m, c;
    double cap, away;
    // One expected fill per icon, with unbuilt silos at 0. Fills move in steps: three built silos
    // share a cap of 120, 40 each. After 60 minutes the second is 20 into its share and still
    // shows full; after 75 it is 35 into it and shows 0.5, not the exact 0.125 left. A cap of 0
    // gives empty icons.
    std::vector<float> fills;
  } cases[] = {
      {"away the whole cap", 4, 2, 120, 120, {0, 0, 0, 0}},
      {"a few minutes", 4, 2, 120, 3, {1, 1, 0, 0}},
      {"half the cap", 4, 3, 120, 60, {1, 1, 0, 0}},
      {"a share and a part", 4, 3, 120, 75, {1, 0.5f, 0, 0}},
      {"over the cap", 3, 3, 60, 600, {0, 0, 0}},
      {"no cap", 3, 2, 0, 10, {0, 0, 0}},
      {"no silos in the table", 0, 1, 60, 10, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<float> fills = SiloWelcomeBackViewController::SiloFills(c.m, c.c, c.cap, c.away);
    ASSERT_EQ(fills.size(), c.fills.size());
    for (std::size_t i = 0; i < fills.size(); ++i) EXPECT_NEAR(fills[i], c.fills[i], 1e-6) << i;
  }

  // In the view: one icon per silo the table allows; the built ones refill.
  Launch();
  // A new game starts with one silo, so this makes two, which is why two refill images are
  // expected below.
  Silos().BuildNextSilo();
  const float cap = Silos().GetAwayTimeCap();
  const int m = Silos().GetMaxSiloInstalledCount();
  // The absence equals the cap, so every icon starts at 0 and any fill seen later comes from the
  // refill.
  SiloWelcomeBackViewController* view = OpenWelcomeBack(
      {{"MoneyMadeWhileAwayKey", 10.0}, {"SheepMadeWhileAwayKey", 0.0}, {"MinsWhileAwayKey", double(cap)}});
  std::vector<float> shown = IconFills(view->silosPanel.Get());
  EXPECT_EQ(shown, std::vector<float>(std::size_t(m), 0.0f));
  EXPECT_EQ(view->siloRefillImgs.size(), 2u);
  view->OnPressCollectAndRefillBtn();
  // Long enough for both built silos to fill, but short enough to read the icons before the view
  // is gone. The third icon stays at 0 because that silo is not built.
  RunSeconds(0.35);
  shown = IconFills(view->silosPanel.Get());
  EXPECT_EQ(shown[0], 1.0f);
  EXPECT_EQ(shown[1], 1.0f);
  EXPECT_EQ(shown[2], 0.0f);
}

// --- The silos page ---------------------------------------------------------------------------

TEST_F(SiloViewsTest, TheSilosPageOffersBuildPermitOrTheMaxMessage) {
  struct Case {
    const char* name;
    int count;
    int permit;
    bool build, buyPermit, maxed;
  } cases[] = {
      {"one silo", 1, 0, true, false, false},
      {"two silos, no permit", 2, 0, false, true, false},
      {"two silos, permit", 2, 1, true, false, false},
      {"every silo of the table", 10, 1, false, false, true},  // the table's maximum is 10
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    // Saved before Launch, since the game takes the silo count and the permit from the database as
    // it starts.
    DatabaseManager::SetInt("SiloCountKey", c.count);
    DatabaseManager::SetInt("SiloPermitPurchased", c.permit);
    Launch();
    // The row with ten silos and the icon list of ten below both rest on this maximum, so a
    // changed table stops the test here.
    ASSERT_EQ(Silos().GetMaxSiloInstalledCount(), 10);
    Game().viewController->tabViewController->OpenSubTab(HudView::BuildView, HUDTabButtons::Build, 2);
    RunSeconds(0.5);
    auto* page = Frames().FindObjectOfType<SiloViewController>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->BuildSiloBtn->activeSelf(), c.build);
    EXPECT_EQ(page->BuySiloPermitBtn->activeSelf(), c.buyPermit);
    EXPECT_EQ(page->MaxSiloMSG->activeSelf(), c.maxed);
    std::vector<float> icons(10, 0.0f);
    for (int i = 0; i < c.count; ++i) icons[std::size_t(i)] = 1.0f;
    EXPECT_EQ(IconFills(page->silosInstalledPanel.Get()), icons);
    EXPECT_EQ(TextOf(page->TypePermitText), c.permit ? "Pro Permit" : "Standard Permit");
    EXPECT_EQ(TextOf(page->maxAwayTime), SiloViewController::MaxAwayTimeText(Silos().GetAwayTimeCap()));
    EXPECT_EQ(TextOf(page->BuyPermitCost), "4.99$");  // the store is not ready
  }
  // The cap is given in minutes and shown in hours: 480 / 60 = 8 and 90 / 60 = 1.5, with no
  // decimals for whole hours.
  EXPECT_EQ(SiloViewController::MaxAwayTimeText(480.0f), "8 h");
  EXPECT_EQ(SiloViewController::MaxAwayTimeText(90.0f), "1.5 h");
}

TEST_F(SiloViewsTest, ThePermitIsPricedByTheStoreOnceItIsReady) {
  struct Case {
    bool discount;
    int level;
    const char* cost;
    const char* discounted;
  } cases[] = {
      {false, 0, "$4.99", nullptr},
      {true, 1, "$4.99", "$1.99"},
      {true, 2, "$4.99", "$0.99"},
  };
  auto shop = store_test::Install();
  // Removes the fake store on every exit from the body, including an early return from a failed
  // ASSERT, and does so before the fixture's TearDown.
  struct Uninstall {
    ~Uninstall() { store_test::Uninstall(); }
  } uninstall;
  // Two silos without a permit is the state in which the page offers the permit for sale.
  DatabaseManager::SetInt("SiloCountKey", 2);
  Launch();
  // From here the price text comes from the store, "$4.99", in place of the built-in "4.99$" shown
  // while the store is not ready.
  shop->CompleteInitialize();
  F2PController& gacha = *Game().f2Pcontroller;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    // The three fields work together: the discount must be available, be meant for the silo
    // permit, and have a level that picks the price, 1 for $1.99 and 2 for $0.99.
    gacha.isDiscountAvailable = c.discount;
    gacha.rewardClaimType = int(F2PRewardType::SiloPermit);
    gacha.siloDiscountLevel = c.level;
    Game().viewController->tabViewController->OpenSubTab(HudView::BuildView, HUDTabButtons::Build, 2);
    RunSeconds(0.5);
    auto* page = Frames().FindObjectOfType<SiloViewController>();
    ASSERT_NE(page, nullptr);
    // Called directly because the three cases share one launched game, so the page has to take up
    // the fields that were just changed.
    page->SetDiscountData();
    EXPECT_EQ(TextOf(page->BuyPermitCost), c.cost);
    EXPECT_EQ(TextOf(page->withoutDiscountPercentText), c.cost);
    if (c.discounted) {
      EXPECT_EQ(TextOf(page->discountedPrice), c.discounted);
    }
  }
}

TEST_F(SiloViewsTest, BuildingASiloNeedsMoreCashThanItsCost) {
  Launch();
  Game().viewController->tabViewController->OpenSubTab(HudView::BuildView, HUDTabButtons::Build, 2);
  RunSeconds(0.6);
  auto* page = Frames().FindObjectOfType<SiloViewController>();
  ASSERT_NE(page, nullptr);
  const double cost = page->buildCost;
  ASSERT_GT(cost, 0.0);
  CurrencyController& currency = *Game().currencyController;
  struct Case {
    const char* name;
    double cash;
    int silos;
  } cases[] = {{"equal cash", cost, 1}, {"more cash", cost + 5.0, 2}};
  // The gacha armed: a new silo is one of its trigger points.
  F2PController& gacha = *Game().f2Pcontroller;
  gacha.triggerReadyToFire = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Emptying the balance first makes the cash exactly the case's figure, which the comparison at
    // equal cash depends on.
    currency.DeductCash(currency.TotalCash());
    currency.AddCash(c.cash);
    RunSeconds(0.6);  // the button follows the cash
    EXPECT_EQ(page->BuildSiloBtnComp->interactable(), c.silos == 2);
    // The handler is called even when the button is disabled, so it has to refuse equal cash by
    // itself.
    page->OnPressBuildSiloBtn();
    EXPECT_EQ(Silos().GetSiloInstalledCount(), c.silos);
  }
  // The second case held the cost plus 5 and paid the cost. The piggy bank count of 1 below shows
  // that the refused press added nothing.
  EXPECT_NEAR(currency.TotalCash(), 5.0, 1e-6);
  EXPECT_EQ(Game().piggyBankController->PiggyBank(), 1);
  EXPECT_EQ(gacha.triggerPoint, F2PTriggerPoint::Silo);
  EXPECT_FALSE(gacha.triggerReadyToFire);
  // The page refilled for the third silo, which needs the permit.
  EXPECT_FALSE(page->BuildSiloBtn->activeSelf());
  EXPECT_TRUE(page->BuySiloPermitBtn->activeSelf());
}

// --- The stats page ---------------------------------------------------------------------------

TEST_F(SiloViewsTest, TheStatsPageFillsItsFiguresAndRefreshesEverySecond) {
  Launch();
  Game().viewController->tabViewController->OpenSubTab(HudView::StatsNewView, HUDTabButtons::Menu);
  RunSeconds(0.5);
  auto* stats = Frames().FindObjectOfType<StatsViewController>();
  ASSERT_NE(stats, nullptr);
  EXPECT_EQ(TextOf(stats->headerText), "Stats");
  EXPECT_EQ(TextOf(stats->prestigeEarningsText), "Prestige Earnings Bonus");
  // The rate itself depends on the farm, so just the unit is checked.
  EXPECT_EQ(TextOf(stats->woolSackProductionRate).find(" wool/min") != std::string::npos, true);
  // Written straight into the controller with the page open, so the new text can only come from
  // the periodic refresh, which 1.1 seconds is long enough to include.
  Game().currencyController->cashOverLifeTime = 1234.0;
  RunSeconds(1.1);
  EXPECT_EQ(TextOf(stats->lifetimeEarningValue), "1,234");
  stats->OnPressCrossBtn();
  RunSeconds(0.5);
  EXPECT_EQ(Game().viewController->tabViewController->GetCurrentViewType(), HudView::MainMenuNewView);
}

// --- Layout ---------------------------------------------------------------------------------

TEST_F(SiloViewsTest, TheViewsDrawTheirSpritesClickAndFitTheirTextsInEveryLanguage) {
  for (const char* name : {silo_views_scene::kSiloSprite, silo_views_scene::kGrainSprite,
                           silo_views_scene::kStandardPermitSprite, silo_views_scene::kProPermitSprite}) {
    auto sprite = engine::ui::Sprites::Find(name);
    ASSERT_NE(sprite, nullptr) << name;
    const engine::Texture& t = *sprite->texture();
    // Counts pixels with alpha above 128. More than a tenth of the texture must pass, so a sprite
    // that exists but is blank or almost blank fails.
    int opaque = 0;
    for (int y = 0; y < t.height(); ++y)
      for (int x = 0; x < t.width(); ++x) opaque += t.GetPixel(x, y).a > 128;
    EXPECT_GT(opaque, t.width() * t.height() / 10) << name;
  }

  Launch();
  OpenWelcomeBack({{"MoneyMadeWhileAwayKey", 1.5e9}, {"SheepMadeWhileAwayKey", 12.0}, {"MinsWhileAwayKey", 30.0}});
  // The pointers are used long after their views have been closed, so this test relies on closed
  // views staying alive and not being destroyed.
  std::vector<BaseView*> views{WelcomeBack()};
  Game().viewController->RemoveAllViews();
  Game().viewController->tabViewController->OpenSubTab(HudView::BuildView, HUDTabButtons::Build, 2);
  RunSeconds(0.5);
  views.push_back(Frames().FindObjectOfType<SiloViewController>());
  Game().viewController->tabViewController->OpenSubTab(HudView::StatsNewView, HUDTabButtons::Menu);
  RunSeconds(0.5);
  views.push_back(Frames().FindObjectOfType<StatsViewController>());
  for (BaseView* view : views) {
    ASSERT_NE(view, nullptr);
    for (auto* image : view->gameObject()->GetComponentsInChildren<engine::ui::Image>(true))
      EXPECT_NE(image->sprite(), nullptr) << image->gameObject()->Name();
    for (auto* button : view->gameObject()->GetComponentsInChildren<engine::ui::Button>(true))
      EXPECT_NE(button->gameObject()->GetComponent<UIButtonSound>(), nullptr) << button->gameObject()->Name();
    for (auto* text : view->gameObject()->GetComponentsInChildren<engine::ui::Text>(true))
      EXPECT_GE(text->fontSize, 18) << text->gameObject()->Name();
  }
  for (int i = 0; i < kGameLanguageCount; ++i) {
    SCOPED_TRACE(GameLanguageName(GameLanguage(i)));
    Language::Instance()->SetLanguage(i);
    for (BaseView* view : views) {
      // Views closed in the meantime are switched on again, and OnOpen then fills the texts in the
      // language just set. The welcome-back view, first in the list, needs a record; the other two
      // open with an empty object.
      view->gameObject()->SetActive(true);
      view->OnOpen(view == views[0] ? ViewObject(Record{{"MoneyMadeWhileAwayKey", 1.5e9},
                                                        {"SheepMadeWhileAwayKey", 12.0},
                                                        {"MinsWhileAwayKey", 30.0}})
                                    : ViewObject());
      for (auto* text : view->gameObject()->GetComponentsInChildren<engine::ui::Text>(true)) {
        if (text->text().empty()) continue;
        // The preferred height is what the text needs at its current size and wording. One unit of
        // slack absorbs rounding, so a translation that wraps onto a line too many is reported
        // with its object and text.
        const glm::vec2 box = text->rectTransform()->size();
        EXPECT_LE(text->preferredHeight(), box.y + 1.0f)
            << text->gameObject()->Name() << ": \"" << text->text() << "\"";
      }
    }
  }
}

}  // namespace
