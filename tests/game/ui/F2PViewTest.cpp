// The card gacha's offer view in the whole game: the racks, the faces, the try-again button
// and its payments, the blocked taps, the claim and the close, and the discount's hour on an
// injected clock with forced draws.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/DateTime.h"
#include "engine/core/Random.h"
#include "engine/objects/GameObject.h"
#include "engine/platform/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Constants.h"
#include "game/core/CurrencyController.h"
#include "game/core/DatabaseManager.h"
#include "game/core/EventManager.h"
#include "game/core/GameController.h"
#include "game/farm/CloningBarWarning.h"
#include "game/farm/IsoController.h"
#include "game/farm/SiloViewController.h"
#include "game/farm/SiloApplicationController.h"
#include "game/offers/F2PController.h"
#include "game/offers/cAdsManager.h"
#include "game/online/AnalyticsController.h"
#include "game/ui/F2PCardRefs.h"
#include "game/ui/F2PRefs.h"
#include "game/ui/F2PViewController.h"
#include "game/ui/F2pCardEventHandler.h"
#include "game/ui/HudPanelViewController.h"
#include "game/ui/Language.h"
#include "game/ui/NotificationController.h"
#include "game/ui/TabViewController.h"
#include "game/ui/ViewController.h"
#include "game/offers/VideoAdsController.h"
#include "support/AdsTestSupport.h"
#include "support/GameSceneFixture.h"

namespace {

using engine::DateTime;
using engine::TimeSpan;
using RT = F2PRewardType;

// Draws forced as fractions of the pick's range: the first turn of a fresh deck.
constexpr float kSilo = 0.0f, kPiggy = 0.5f, kUnlucky = 0.9f;

// Plays the card gacha's offer through its real view in a launched game, with a fake clock, a
// recording ads network and forced random draws. A test launches the game, fires the offer, opens
// it from its bubble, taps cards and presses buttons by object name, then compares the view, the
// controller and the stored values. The turn, the re-deal and the claim are animated, so frames
// must run between steps. Playing frames does not move the fake clock, so the discount's hour and
// the day's wait pass only when a test advances it. Table tests call Fresh between rows, because
// the store would otherwise carry a claim over.
class F2PViewTest : public GameSceneFixture {
 protected:
  void SetUp() override {
    GameSceneFixture::SetUp();
    clock = std::make_shared<engine::FakeClockSource>(DateTime(2030, 1, 1, 0, 0, 0, engine::DateTimeKind::Utc));
    DateTime::SetClock(clock);
  }
  void TearDown() override {
    // Forced draws and the clock are global, so they are reset even if a test stopped early. The
    // ads go before the game, and the clock last, while nothing of the game is left to read it.
    engine::Random::ClearForced();
    ads.Uninstall();
    GameSceneFixture::TearDown();
    DateTime::SetClock(nullptr);
  }

  // The game on a fresh recording ads network, its service started, no video loaded.
  void Launch() {
    // The network is installed before the launch, so the game starts on the recording one, and its
    // service is started once the game exists. A failed assertion here leaves only this helper,
    // not the test that called it.
    ads.Install();
    ASSERT_TRUE(LaunchGame());
    ads.Start();
    RunSeconds(1.0);
  }
  AdsTestSupport ads;
  // The next row of a table: a new game on an empty store.
  void Fresh() {
    // The game goes first, so that nothing it saves while closing can land in the emptied store.
    // The tutorial key is written after the wipe, which would erase it, so the next launch counts
    // the tutorial as done.
    Game().Destroy();
    store->DeleteAll();
    DatabaseManager::SetBool("ClickerTutorialCompletedKey", true);
  }
  F2PController& Gacha() { return *Game().f2Pcontroller; }
  F2PViewController& Logic() { return *Gacha().ViewLogic(); }
  // Null while no offer is open, which the tests also use to tell that the view has closed.
  F2PRefs* View() { return Frames().FindObjectOfType<F2PRefs>(); }
  CurrencyController& Wool() { return *Game().currencyController; }
  bool BubbleListed() { return Game().notificationController->IsNotificationAdded(NotificationType::F2PNotification); }

  // Arms the offer, fires it, and opens it from its bubble.
  void OpenOffer() {
    // Arming by hand skips the wait that normally comes before an offer, so the offer can be fired
    // at once, even while a discount runs.
    Gacha().triggerReadyToFire = true;
    Gacha().TriggerFire(F2PTriggerPoint::MarketClick);
    NotificationModel* model = Game().notificationController->GetNotificationModel(NotificationType::F2PNotification);
    ASSERT_NE(model, nullptr);
    // Other bubbles of the launch may come first: tap until the bubble is there.
    for (int i = 0; i < 20 && !View(); ++i) {
      // At most 20 tries of half a second, so about 10 seconds before the assertion below reports
      // that the view never opened.
      RunSeconds(0.5);
      Game().notificationController->TapNotification(*model);
    }
    RunSeconds(0.5);
    ASSERT_NE(View(), nullptr);
  }

  // The index is a position in the current list. After a re-deal the cards are renumbered, so the
  // same index can mean another card; an index out of range gives null.
  F2PCardRefs* Card(int i) {
    const auto& list = Logic().cardsRefsList;
    return i >= 0 && i < int(list.size()) ? list[i].Get() : nullptr;
  }
  // Inactive children are searched too, and the first button whose object has the name is taken.
  static engine::ui::Button* ButtonIn(engine::GameObject* root, const std::string& name) {
    for (auto* button : root->GetComponentsInChildren<engine::ui::Button>(true))
      if (button->gameObject()->Name() == name) return button;
    return nullptr;
  }
  void TapCard(int i, float draw) {
    // The draw is forced for this press only. If the card is missing, the assertion returns before
    // the clearing below, and TearDown clears it instead.
    engine::Random::ForceFractions({draw});
    F2PCardRefs* card = Card(i);
    ASSERT_NE(card, nullptr);
    ButtonIn(card->gameObject(), "CardHit")->Press();
    engine::Random::ClearForced();
  }
  // The button is found even while it is hidden, so a test that depends on its being shown has to
  // check that itself, as with TryAgainShown.
  void Press(const std::string& name) {
    engine::ui::Button* button = View() ? ButtonIn(View()->gameObject(), name) : nullptr;
    ASSERT_NE(button, nullptr) << name;
    button->Press();
  }
  static std::string TextOf(const engine::Handle<engine::ui::Text>& text) { return text ? text->text() : "?"; }
  // This reads the object's own switch only; a parent that is off does not make it false.
  static bool Active(const engine::Handle<engine::GameObject>& object) { return object && object->activeSelf(); }
  bool TryAgainShown() { return View() && Active(View()->tryAgainButtonObject); }

  std::shared_ptr<engine::FakeClockSource> clock;
};

TEST_F(F2PViewTest, SixCardsFillBothRacksAndFiveCentreTheShortLowerRack) {
  Launch();
  Wool().goldenWool = 10;
  OpenOffer();
  // Columns stand 160 apart around 0 and the racks at 120 and -120. The comparison is exact, as
  // the cards are already in place when the view opens.
  const glm::vec3 six[] = {{-160, 120, 0}, {0, 120, 0}, {160, 120, 0}, {-160, -120, 0}, {0, -120, 0}, {160, -120, 0}};
  ASSERT_EQ(Logic().cardsRefsList.size(), 6u);
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Card(i)->transform()->localPosition(), six[i]);
    EXPECT_EQ(Card(i)->gameObject()->Name(), "F2PCard" + std::to_string(i));
    EXPECT_EQ(Card(i)->GetComponent<F2pCardEventHandler>()->cardindex, i);
    EXPECT_EQ(Card(i)->cardFront->localScale().x, 0.0f) << "dealt face down";
  }
  EXPECT_TRUE(Active(View()->tryYourLuckObject));

  TapCard(1, kSilo);
  RunSeconds(1.0);
  ASSERT_TRUE(TryAgainShown());
  Press("F2PTryAgainButton");
  // The 2 are taken at the press, 10 to 8, before the re-deal is played.
  EXPECT_EQ(Wool().GoldenWool(), 8) << "the second turn costs 2";
  RunSeconds(2.5);  // the shrink, the flips, the shuffle
  // Three above; two below, the lower rack shifted right by 78 for its missing card.
  const glm::vec3 five[] = {{-160, 120, 0}, {0, 120, 0}, {160, 120, 0}, {-82, -120, 0}, {78, -120, 0}};
  // The lower rack keeps its spacing of 160 and moves as a whole: -160 + 78 gives -82 and 0 + 78
  // gives 78, so the two cards lie nearly centred.
  ASSERT_EQ(Logic().cardsRefsList.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(Card(i)->transform()->localPosition().x, five[i].x, 1e-3);
    EXPECT_NEAR(Card(i)->transform()->localPosition().y, five[i].y, 1e-3);
    EXPECT_NEAR(Card(i)->transform()->localScale().x, 1.0f, 1e-4);
    // The remaining cards take the names and indexes 0 to 4 without a gap, so a tap on a card
    // still reports its place in the list.
    EXPECT_EQ(Card(i)->gameObject()->Name(), "F2PCard" + std::to_string(i));
    EXPECT_EQ(Card(i)->GetComponent<F2pCardEventHandler>()->cardindex, i);
    EXPECT_NEAR(Card(i)->cardBack->localScale().x, 1.0f, 1e-4) << "face down again";
  }
  EXPECT_FALSE(Gacha().isCardsBlocked);
  EXPECT_TRUE(Active(View()->tryYourLuckObject));
  EXPECT_EQ(Frames().FindObjectsOfType<F2PCardRefs>().size(), 5u) << "the turned card is gone";
}

TEST_F(F2PViewTest, TheTurnedCardShowsItsRewardAndTheOthersTheDeckInOrder) {
  Launch();
  // With no wool at all, the try-again button has to offer a video, which the end of this test
  // checks.
  Wool().goldenWool = 0;
  OpenOffer();
  EXPECT_EQ(TextOf(View()->title), Language::Instance()->GetText("LuckyDraw"));
  TapCard(3, kSilo);
  RunSeconds(1.5);

  struct Face {
    int card;
    RT type;
    const char* percent;
    const char* original;
    const char* discounted;
    const char* sprite;
  };
  // The turned silo permit at list position 3, then the deck's order for the others.
  const Face faces[] = {
      {3, RT::SiloPermit, "60", "$ 4.99", "$ 1.99", "F2P/SiloPermit"},
      {0, RT::PiggyBank, "70", "$ 2.99", "$ 0.99", "F2P/PiggyBank"},
      {1, RT::UnLucky, "", "", "", ""},
      {2, RT::InApps, "30", "", "", "F2P/InApps"},
      {4, RT::UnLucky, "", "", "", ""},
      {5, RT::InApps, "30", "", "", "F2P/InApps"},
  };
  for (const Face& f : faces) {
    SCOPED_TRACE(f.card);
    F2PCardRefs& card = *Card(f.card);
    EXPECT_NEAR(card.cardFront->localScale().x, 1.0f, 1e-4) << "face up";
    EXPECT_EQ(Active(card.unluckyCardObject), f.type == RT::UnLucky);
    EXPECT_EQ(Active(card.luckyCardObject), f.type != RT::UnLucky);
    // An unlucky card shows neither a percent nor a price nor a sprite, so the row's empty texts
    // are not compared.
    if (f.type == RT::UnLucky) continue;
    EXPECT_EQ(TextOf(card.discountPercentText), f.percent);
    EXPECT_EQ(card.offerItemImage->sprite()->name(), f.sprite);
    EXPECT_EQ(Active(card.goldenWoolObject), f.type == RT::InApps);
    EXPECT_EQ(Active(card.discountedObject), f.type != RT::InApps);
    // An in-app card shows golden wool in place of the two prices and has its own background
    // colour, so the price checks below do not apply to it.
    if (f.type == RT::InApps) {
      EXPECT_EQ(card.cardBgImage->color(), Logic().blurCardColor);
      continue;
    }
    EXPECT_EQ(TextOf(card.originalPrice), f.original);
    EXPECT_EQ(TextOf(card.discountedPriceText), f.discounted);
    EXPECT_EQ(card.cardBgImage->color(), Logic().purpleCardColor);
  }
  // The turned discount: raised, centred, its claim button grown; the others dimmed behind.
  F2PCardRefs& turned = *Card(3);
  EXPECT_NEAR(turned.transform()->localScale().x, F2PViewController::kTurnScale, 1e-3);
  // 0.5 is the claim button's full size once it has grown, not a halfway state.
  EXPECT_NEAR(turned.claimButtonObject->transform()->localScale().x, 0.5f, 1e-3);
  EXPECT_EQ(TextOf(turned.claimText), "Claim");
  EXPECT_TRUE(Active(View()->cardsOverLay));
  EXPECT_FALSE(Active(View()->tryYourLuckObject));
  // Too little golden wool for the 2 of the next turn: the button offers a video.
  ASSERT_TRUE(TryAgainShown());
  EXPECT_TRUE(Active(View()->watchAdObject));
  EXPECT_FALSE(Active(View()->woolObject));
  EXPECT_EQ(TextOf(View()->tryAgainAdsButtonText), Language::Instance()->GetText("WatchVideoToTryAgain"));
}

TEST_F(F2PViewTest, AnotherTurnIsPaidInWoolOrByAVideoAndOtherwiseWarnsAndCostsNothing) {
  struct Case {
    const char* name;
    double wool;
    bool online, video;
    bool redealt;
    int warnings;  // CloningBarWarning, or -1 for none
  };
  // The next turn costs 2. Holding 2 pays even offline; holding 1 needs both a connection and a
  // loaded video, and lacking either gives its own warning and no new deal.
  const Case cases[] = {
      {"a video", 1, true, true, true, -1},
      {"enough wool", 2, false, false, true, -1},
      {"offline", 1, false, false, false, int(CloningBarWarning::InternetNotAvailable)},
      {"no video loaded", 1, true, false, false, int(CloningBarWarning::LoadingAds)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Launch();
    Wool().goldenWool = c.wool;
    OpenOffer();
    ads.SetOnline(c.online);
    if (c.video) ads.LoadVideo();
    TapCard(0, kPiggy);
    RunSeconds(1.0);
    EXPECT_EQ(Active(View()->woolObject), c.wool >= 2);
    HudPanelViewController& hud = *Game().viewController->hudPanelViewController;
    // Warnings and analytics from the launch and from the card's turn are cleared, so what is
    // counted below comes from this press.
    hud.warnings.clear();
    AnalyticsController::ClearRecordedCalls();
    Press("F2PTryAgainButton");
    EXPECT_EQ(Gacha().rewardToClaim, RT::None) << "the turned card is dropped at once";
    EXPECT_EQ(Wool().GoldenWool(), c.wool >= 2 ? c.wool - 2 : c.wool);
    // A paid turn hides the button, while a refused one leaves it for another try.
    EXPECT_EQ(TryAgainShown(), !c.redealt);
    if (c.warnings < 0)
      EXPECT_TRUE(hud.warnings.empty());
    else
      EXPECT_EQ(hud.warnings, std::vector<CloningBarWarning>{CloningBarWarning(c.warnings)});
    const auto& sent = AnalyticsController::RecordedCalls();
    // A press while online without a loaded video is recorded as an impression, and a press with a
    // video as a placement. Offline or paid in wool, neither is sent.
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "SendAdsImpressionsAnalytics"), c.online && !c.video ? 1 : 0);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "SendAdsPlacementAnalytics"), c.video ? 1 : 0);
    EXPECT_EQ(Game().videoAdsController->adsWatchedLifeTime, c.video ? 1 : 0) << "the video counts towards the offers' caps";
    RunSeconds(2.5);
    EXPECT_EQ(Logic().cardsRefsList.size(), c.redealt ? 5u : 6u);
    EXPECT_EQ(Gacha().isCardsBlocked, !c.redealt) << "an unpaid turn keeps the cards as they are";
    // Closing after the dropped card claims nothing.
    Press("F2PCloseButton");
    // The default of -1 would mean that nothing was stored. Reading 0 shows that the close did
    // store a claim, but one without a reward.
    EXPECT_EQ(DatabaseManager::GetInt(Constants::rewardClaimType, -1), 0);
    EXPECT_FALSE(Gacha().isDiscountAvailable);
    EXPECT_EQ(ads.Calls("show rewarded"), c.video ? 1 : 0);
    Fresh();
  }
}

TEST_F(F2PViewTest, TheVideoTurnKeepsThePayoutOffUntilTheAdClosesAndRestampsThePause) {
  Launch();
  Wool().goldenWool = 0;
  OpenOffer();
  ads.LoadVideo();
  TapCard(0, kUnlucky);
  RunSeconds(1.0);
  SiloApplicationController& payout = *Game().isoController->siloApplicationController;
  Press("F2PTryAgainButton");
  EXPECT_FALSE(payout.silosEnabled) << "the video is not time away";
  // The stored pause time is blanked, so a value found after the ad must have been written while
  // the ad ran or closed.
  DatabaseManager::SetString("ApplicationPauseTime", "");
  clock->Advance(TimeSpan::FromSeconds(40));
  ASSERT_TRUE(ads.Open(engine::ads::AdKind::Rewarded));
  ASSERT_TRUE(ads.Close(engine::ads::AdKind::Rewarded));
  EXPECT_TRUE(payout.silosEnabled);
  EXPECT_FALSE(DatabaseManager::GetString("ApplicationPauseTime", "").empty());
  // Only the first of the close and the reward counts.
  payout.silosEnabled = false;
  // The flag was set back to false by hand just before, so a second handling of the same video
  // would show by turning it true again.
  EventManager::DoGiveRewardOnVideo(AdPlacement::AdsOnF2PGatcha, RewardType::F2PGatcha, 1);
  EXPECT_FALSE(payout.silosEnabled);
}

TEST_F(F2PViewTest, TapsDuringTheTurnAndTheReDealDoNothing) {
  Launch();
  Wool().goldenWool = 10;
  OpenOffer();
  TapCard(0, kSilo);
  // Taps are refused at three points: while a card turns, while the cards lie face up and while
  // they are dealt again. triesCount has to stay at 1 through all of them.
  TapCard(4, kSilo);  // during the turn
  EXPECT_EQ(Gacha().triesCount, 1);
  RunSeconds(1.0);
  TapCard(4, kSilo);  // face up, before another turn is bought
  EXPECT_EQ(Gacha().triesCount, 1);
  Press("F2PTryAgainButton");
  RunSeconds(0.5);
  TapCard(2, kSilo);  // during the re-deal
  EXPECT_EQ(Gacha().triesCount, 1);
  // With the 0.5 s before the refused tap this makes 2.5 s, the time the other tests give a
  // re-deal, after which the cards take taps again.
  RunSeconds(2.0);
  TapCard(2, kSilo);
  EXPECT_EQ(Gacha().triesCount, 2);
}

TEST_F(F2PViewTest, WithOneUnluckyCardLeftNoFurtherTurnIsOffered) {
  Launch();
  Wool().goldenWool = 100;
  OpenOffer();
  // Silo, piggy bank, then (25 each) an in-app card twice, then the first unlucky card.
  const float draws[] = {kSilo, kSilo, 0.3f, 0.9f, 0.0f};
  for (int turn = 0; turn < 5; ++turn) {
    SCOPED_TRACE(turn);
    // Position 0 is tapped each time, as the draw and not the position picks the reward. After the
    // silo and the piggy bank, four equal cards remain: 0.3 falls in the second quarter, an in-app
    // card. Of the three then left, 0.9 falls in the last third, the other in-app card.
    TapCard(0, draws[turn]);
    RunSeconds(1.2);
    if (turn < 4) {
      ASSERT_TRUE(TryAgainShown());
      // The price shown after a turn is that of the next one, hence turn + 1; the first turn costs
      // nothing.
      EXPECT_EQ(TextOf(View()->woolValue), std::to_string(F2PController::requiredGoldenWools[turn + 1]));
      Press("F2PTryAgainButton");
      RunSeconds(2.5);
    }
  }
  ASSERT_EQ(Gacha().Deck().size(), 1u);
  EXPECT_EQ(Gacha().Deck()[0].f2pRewardType, RT::UnLucky);
  EXPECT_FALSE(TryAgainShown());
  // Four further turns were paid, 2 + 5 + 10 + 15 = 32, which leaves 68. The fifth card leads to
  // no payment, since only an unlucky one is left behind it.
  EXPECT_EQ(Wool().GoldenWool(), 100 - 2 - 5 - 10 - 15);
}

TEST_F(F2PViewTest, AClaimFliesTheCardOpensItsMenuAndRunsTheHourOnTheHud) {
  Launch();
  OpenOffer();
  TapCard(2, kSilo);
  RunSeconds(1.0);
  engine::ui::Button* claim = ButtonIn(Card(2)->gameObject(), "F2PCardClaimButton");
  claim->Press();
  claim->Press();  // a second press during the animation claims nothing more
  // Read after the press, yet it can be compared exactly with the stored claim time, because the
  // fake clock stands still in between.
  const DateTime claimed = DateTime::Now();
  EXPECT_TRUE(Gacha().isDiscountAvailable);
  EXPECT_EQ(DatabaseManager::GetInt(Constants::rewardClaimType, -1), int(RT::SiloPermit));
  EXPECT_TRUE(DatabaseManager::GetBool(Constants::HaveClaimedF2PBefore, false));
  EXPECT_EQ(DatabaseManager::GetTime(Constants::F2PClaimedTime, {}), claimed);
  const auto& sent = AnalyticsController::RecordedCalls();
  // One record for two presses: the second press did not run the claim again.
  EXPECT_EQ(std::count(sent.begin(), sent.end(), "SendF2PUICardGatchaAnalytics"), 1);
  HudPanelViewController& hud = *Game().viewController->hudPanelViewController;
  EXPECT_EQ(TextOf(hud.f2pRemainingTime), "01:00:00");
  EXPECT_NE(View(), nullptr) << "the card is still flying";
  // Enough frames for the card's flight; the view, its bubble and the cards go only after it.
  RunSeconds(2.0);
  EXPECT_EQ(View(), nullptr);
  EXPECT_FALSE(BubbleListed());
  EXPECT_TRUE(Frames().FindObjectsOfType<F2PCardRefs>().empty());
  TabViewController& tabs = *Game().viewController->tabViewController;
  EXPECT_TRUE(tabs.IsTabPanelOpen());
  EXPECT_EQ(tabs.GetCurrentViewType(), HudView::BuildView) << "the silo permit's menu";
  // The silo permit sells at the level reached, and the silo page says so.
  EXPECT_EQ(Gacha().GetIndexIfDiscountAvailable(6), 22);
  // While the permit's discount runs, the index 6 asked for above gives 22, the discounted entry;
  // once the hour is over it gives 6 again.
  EXPECT_EQ(Gacha().GetDiscount(RT::SiloPermit, 1), 60);
  SiloViewController* silos = Frames().FindObjectOfType<SiloViewController>();
  ASSERT_NE(silos, nullptr);
  EXPECT_TRUE(Active(silos->discountObject));
  // Only the two digits are compared, so the text may carry a sign or a word after them.
  EXPECT_EQ(TextOf(silos->discountPercentText).substr(0, 2), "60");
  EXPECT_EQ(TextOf(silos->discountedPrice), "$ 1.99");
  EXPECT_EQ(TextOf(silos->timer), Gacha().discountTimer);

  // The hour runs on the wall clock; the clock going back restarts it from now.
  clock->Advance(TimeSpan::FromMinutes(30));
  // Three seconds of frames have run since the claim, but the timer reads exactly 30 minutes, as
  // it counts by the clock.
  RunSeconds(1.0);
  EXPECT_EQ(Gacha().discountTimer, "00:30:00");
  // The clock was at claim + 30 min, so it now stands 1 h 30 min before the claim. The controller
  // has to store the current time as the new claim time, or the discount would last longer than
  // its hour.
  clock->Advance(TimeSpan::FromHours(-2));
  RunSeconds(1.0);
  EXPECT_EQ(Gacha().discountTimer, "01:00:00");
  EXPECT_EQ(DatabaseManager::GetTime(Constants::F2PClaimedTime, {}), DateTime::Now());
  // At its end: nothing sells discounted, the checks run again, and a day after the claim the
  // next offer comes by itself.
  clock->Advance(TimeSpan::FromHours(1));
  // The clock is now exactly one hour past the renewed claim time, which already counts as the
  // end.
  RunSeconds(1.0);
  EXPECT_FALSE(Gacha().isDiscountAvailable);
  EXPECT_FALSE(Gacha().DiscountTimerRunning());
  EXPECT_EQ(Gacha().GetIndexIfDiscountAvailable(6), 6);
  EXPECT_TRUE(Gacha().CheckRunning());
  EXPECT_FALSE(BubbleListed());
  clock->Advance(TimeSpan::FromDays(1));
  // The offer comes from the running check, so frames must be played after the clock's jump. The
  // check stops once it has fired.
  RunSeconds(10.5);
  EXPECT_TRUE(BubbleListed());
  EXPECT_EQ(Gacha().triggerPoint, F2PTriggerPoint::GameLaunch);
  EXPECT_FALSE(Gacha().CheckRunning());
}

TEST_F(F2PViewTest, ClosingClaimsWhatWasTurnedUnlessAnotherDiscountRuns) {
  struct Case {
    const char* name;
    RT running;  // a discount already running, or None
    bool turn;
    int storedType;
    bool discount;
  };
  // With nothing turned, the close stores 0 and starts no discount. A piggy-bank card drawn while
  // the packs run leaves the packs' discount in place, but drawn while the bank's own discount
  // runs it is claimed again.
  const Case cases[] = {
      {"nothing turned", RT::None, false, 0, false},
      {"a piggy-bank card", RT::None, true, int(RT::PiggyBank), true},
      {"the packs run: the card is dropped", RT::InApps, true, int(RT::InApps), true},
      {"the bank runs: claimed again", RT::PiggyBank, true, int(RT::PiggyBank), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Launch();
    if (c.running != RT::None) {
      // A running discount is imitated in the three places that hold it: the stored type, the
      // controller's copy of it and the flag. The hour's timer is not started.
      DatabaseManager::SetInt(Constants::rewardClaimType, int(c.running));
      Gacha().rewardClaimType = int(c.running);
      Gacha().isDiscountAvailable = true;
    }
    OpenOffer();
    if (c.turn) {
      TapCard(0, kPiggy);
      RunSeconds(1.0);
    }
    Press("F2PCloseButton");
    RunSeconds(2.0);
    EXPECT_EQ(View(), nullptr);
    EXPECT_FALSE(BubbleListed());
    EXPECT_EQ(DatabaseManager::GetInt(Constants::rewardClaimType, -1), c.storedType);
    EXPECT_EQ(Gacha().isDiscountAvailable, c.discount);
    // Of these rows, only those that end with the piggy bank stored open a menu after the close;
    // the others leave the tab panel shut.
    const bool bankMenu = c.storedType == int(RT::PiggyBank);
    EXPECT_EQ(Game().viewController->tabViewController->IsTabPanelOpen(), bankMenu);
    if (c.running == RT::None) {
      // Closing counts as a claim even when no card was turned, so the day's wait applies to both
      // of these rows.
      EXPECT_TRUE(DatabaseManager::GetBool(Constants::HaveClaimedF2PBefore, false));
      // The next launch waits a day from the claim, then offers again by itself.
      Gacha().Initialize();
      // Initialize is called again on the same controller in place of a new launch. No bubble may
      // be listed until the clock has passed the day.
      EXPECT_FALSE(BubbleListed());
      clock->Advance(TimeSpan::FromDays(1));
      RunSeconds(10.5);
      EXPECT_TRUE(BubbleListed());
    }
    Fresh();
  }
}

TEST_F(F2PViewTest, APurchaseEndsTheRunningDiscountAndTheBackKeyClosesTheOffer) {
  Launch();
  OpenOffer();
  TapCard(0, kPiggy);
  RunSeconds(1.0);
  // The back key runs the close path: the turned card is claimed.
  View()->OnClose();
  RunSeconds(2.0);
  EXPECT_TRUE(Gacha().isDiscountAvailable);
  // The piggy bank's index 5 becomes 21 while its discount runs, and the purchase below brings it
  // back to 5.
  EXPECT_EQ(Gacha().GetIndexIfDiscountAvailable(5), 21);
  Gacha().PurchaseSuccessfull();
  EXPECT_FALSE(Gacha().isDiscountAvailable);
  EXPECT_FALSE(Gacha().DiscountTimerRunning());
  EXPECT_FALSE(Gacha().CheckRunning()) << "no check until the next launch";
  EXPECT_EQ(Gacha().GetIndexIfDiscountAvailable(5), 5);
  // The stored type outlives the discount, so on its own it does not show that one is running;
  // isDiscountAvailable does.
  EXPECT_EQ(DatabaseManager::GetInt(Constants::rewardClaimType, -1), int(RT::PiggyBank)) << "the store keeps it";
}

}  // namespace
