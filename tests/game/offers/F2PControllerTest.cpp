// The card gacha's rules: who sees the offer and when, the one trigger of an armed offer,
// the discount levels and percents, the shop's index mapping, and the draw's forced picks.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/DateTime.h"
#include "engine/core/Random.h"
#include "engine/objects/GameObject.h"
#include "game/core/Configs.h"
#include "game/core/Constants.h"
#include "game/core/DatabaseManager.h"
#include "game/core/EventManager.h"
#include "game/core/GameController.h"
#include "game/offers/F2PController.h"
#include "game/ui/F2PNotificationModel.h"
#include "game/ui/F2PRefs.h"
#include "game/ui/NotificationController.h"
#include "game/ui/HUDTabButtons.h"
#include "game/ui/TabViewController.h"
#include "game/ui/ViewController.h"
#include "support/EngineFixture.h"
#include "support/GameSceneFixture.h"

namespace {

using engine::DateTime;
using engine::TimeSpan;
using RT = F2PRewardType;

// --- Percents and shop indices, on a bare controller ----------------------------------------------

class F2PRulesTest : public EngineFixture {
 protected:
  F2PController& Gacha() {
    if (!gacha) gacha = engine::GameObject::Create("World")->AddComponent<F2PController>();
    return *gacha;
  }
  F2PController* gacha = nullptr;
};

TEST_F(F2PRulesTest, DiscountPercentsFollowTheLevelsAndGiveNothingOutsideTheirLists) {
  struct Case {
    RT type;
    int silo, inApps;
    bool revealed;
    int subtract, want;
  };
  const Case cases[] = {
      // The card view passes 0: the discount that claiming the card gives.
      {RT::SiloPermit, 0, 0, false, 0, 60},
      {RT::SiloPermit, 1, 0, false, 0, 80},
      {RT::SiloPermit, 2, 0, false, 0, 80},  // the level stops at 2: still 80
      // The silo view passes 1: the discount of the level reached.
      {RT::SiloPermit, 1, 0, false, 1, 60},
      {RT::SiloPermit, 2, 0, false, 1, 80},
      {RT::SiloPermit, 0, 0, false, 1, 0},  // no level reached: nothing, not a read past the list
      {RT::PiggyBank, 0, 0, false, 0, 70},
      {RT::PiggyBank, 1, 0, false, 1, 70},
      {RT::InApps, 0, 0, false, 0, 30},
      {RT::InApps, 0, 1, false, 0, 50},
      {RT::InApps, 0, 2, false, 0, 70},
      {RT::InApps, 0, 3, false, 0, 70},
      {RT::InApps, 0, 1, false, 1, 30},
      {RT::InApps, 0, 3, false, 1, 70},
      {RT::InApps, 0, 0, false, 1, 0},
      // Once an in-app card was turned in this offer, its raised level counts one back.
      {RT::InApps, 0, 1, true, 0, 30},
      {RT::InApps, 0, 3, true, 0, 70},
      {RT::None, 2, 3, false, 0, 0},
      {RT::UnLucky, 2, 3, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToString(c.type) + " silo " + std::to_string(c.silo) + " in-apps " + std::to_string(c.inApps) +
                 " subtract " + std::to_string(c.subtract));
    F2PController& g = Gacha();
    g.siloDiscountLevel = c.silo;
    g.inAppsDiscountLevel = c.inApps;
    g.inAppAlreadyRevealed = c.revealed;
    EXPECT_EQ(g.GetDiscount(c.type, c.subtract), c.want);
  }
}

TEST_F(F2PRulesTest, AClaimedDiscountMapsOnlyItsOwnProductsToTheirDiscountedEntries) {
  struct Case {
    const char* name;
    bool running;
    RT claimed;
    int inApps, silo, index, want;
  };
  const Case cases[] = {
      {"nothing running", false, RT::InApps, 1, 1, 1, 1},
      {"packs at 30 %", true, RT::InApps, 1, 0, 1, 9},
      {"packs at 50 %", true, RT::InApps, 2, 0, 3, 15},
      {"packs at 70 %", true, RT::InApps, 3, 0, 4, 20},
      {"packs leave the bank", true, RT::InApps, 1, 0, 5, 5},
      {"packs leave the biscuits", true, RT::InApps, 1, 0, 7, 7},
      {"the bank", true, RT::PiggyBank, 0, 0, 5, 21},
      {"the bank leaves the packs", true, RT::PiggyBank, 0, 0, 2, 2},
      {"permit at 60 %", true, RT::SiloPermit, 0, 1, 6, 22},
      {"permit at 80 %", true, RT::SiloPermit, 0, 2, 6, 23},
      {"permit leaves the bank", true, RT::SiloPermit, 0, 1, 5, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    F2PController& g = Gacha();
    g.isDiscountAvailable = c.running;
    g.rewardClaimType = int(c.claimed);
    g.inAppsDiscountLevel = c.inApps;
    g.siloDiscountLevel = c.silo;
    EXPECT_EQ(g.GetIndexIfDiscountAvailable(c.index), c.want);
  }
}

// --- The whole game on an injected clock ----------------------------------------------------------

class F2PControllerTest : public GameSceneFixture {
 protected:
  void SetUp() override {
    GameSceneFixture::SetUp();
    clock = std::make_shared<engine::FakeClockSource>(DateTime(2030, 1, 1, 0, 0, 0, engine::DateTimeKind::Utc));
    DateTime::SetClock(clock);
    offers = 0;
  }
  void TearDown() override {
    engine::Random::ClearForced();
    GameSceneFixture::TearDown();
    DateTime::SetClock(nullptr);
  }
  void Launch() {
    ASSERT_TRUE(LaunchGame());
    EventManager::F2PNotification.Subscribe([this] { ++offers; }, Game().viewController->LifetimeToken());
  }
  F2PController& Gacha() { return *Game().f2Pcontroller; }
  bool BubbleListed() { return Game().notificationController->IsNotificationAdded(NotificationType::F2PNotification); }

  // An offer opened on a view with no cards on screen: the rules alone.
  void OpenBareOffer() {
    if (!refs) refs = engine::GameObject::Create("Offer")->AddComponent<F2PRefs>();
    Gacha().OnOpen(*refs, ViewObject());
  }
  // Turns a card with the draw forced to a fraction of its range.
  void Turn(float fraction) {
    engine::Random::ForceFractions({fraction});
    Gacha().RevealCard(0);
    Gacha().UnblockCards();
  }

  std::shared_ptr<engine::FakeClockSource> clock;
  F2PRefs* refs = nullptr;
  int offers = 0;
};

TEST_F(F2PControllerTest, OnlyPlayersWithinTheSpendingLimitAreChecked) {
  struct Case {
    const char* name;
    int limit, paid;
    bool checked;
  };
  const Case cases[] = {{"nothing spent", 0, 0, true}, {"one dollar over", 0, 1, false}, {"at the limit", 5, 5, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Configs::SetSpendingsLimit(c.limit);
    DatabaseManager::SetInt(Constants::AmountPaidKey, c.paid);
    DatabaseManager::RemoveKey(Constants::F2PTriggerTime);
    Launch();
    EXPECT_EQ(Gacha().CheckRunning(), c.checked);
    EXPECT_EQ(DatabaseManager::HasKey(Constants::F2PTriggerTime), c.checked) << "the first launch stamps";
    // Long after the day limit, the spender still never sees an offer.
    clock->Advance(TimeSpan::FromDays(30));
    RunSeconds(11);
    EXPECT_EQ(Gacha().triggerReadyToFire, c.checked);
    Gacha().TriggerFire(F2PTriggerPoint::MarketClick);
    EXPECT_EQ(BubbleListed(), c.checked);
    Game().Destroy();
  }
}

TEST_F(F2PControllerTest, TheFirstLaunchStampsAndTheOfferArmsAfterTheDayLimitThenFiresOnce) {
  Launch();
  const DateTime first = DateTime::Now();
  EXPECT_EQ(DatabaseManager::GetTime(Constants::F2PTriggerTime, {}), first);
  EXPECT_FALSE(Gacha().triggerReadyToFire);
  // Unarmed, a trigger point does nothing.
  Gacha().TriggerFire(F2PTriggerPoint::Silo);
  EXPECT_EQ(offers, 0);

  // Just short of five days: still waiting; the stamp stays.
  clock->Advance(TimeSpan::FromDays(5) - TimeSpan::FromSeconds(5));
  RunSeconds(10.5);
  EXPECT_FALSE(Gacha().triggerReadyToFire);
  EXPECT_TRUE(Gacha().CheckRunning());
  EXPECT_EQ(DatabaseManager::GetTime(Constants::F2PTriggerTime, {}), first);
  // The next check after five days arms it and stops checking.
  clock->Advance(TimeSpan::FromSeconds(5));
  RunSeconds(10.5);
  EXPECT_TRUE(Gacha().triggerReadyToFire);
  EXPECT_FALSE(Gacha().CheckRunning());
  EXPECT_EQ(offers, 0) << "armed, it waits for a trigger point";

  // The shop's tab button is a trigger point: one bubble, and a later trigger fires nothing.
  Game().viewController->tabViewController->OpenTab(int(HUDTabButtons::Shop));
  Gacha().TriggerFire(F2PTriggerPoint::Prestige);
  EXPECT_EQ(offers, 1);
  EXPECT_EQ(Gacha().triggerPoint, F2PTriggerPoint::MarketClick);
  EXPECT_EQ(Game().notificationController->NotificationAddedCount(NotificationType::F2PNotification), 1);
  auto* model = dynamic_cast<F2PNotificationModel*>(
      Game().notificationController->GetNotificationModel(NotificationType::F2PNotification));
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->viewType, NotificationViewType::F2PNotificationViewNew);
}

TEST_F(F2PControllerTest, AStampFromAnEarlierLaunchIsKeptAndAnUnreadableOneCountsAsNow) {
  const DateTime now(2030, 1, 1, 0, 0, 0);
  struct Case {
    const char* name;
    const char* stored;  // null: a date five days back
    bool armedAtLaunch;
  };
  const Case cases[] = {{"five days back", nullptr, true}, {"unreadable", "yesterday", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.stored)
      DatabaseManager::SetString(Constants::F2PTriggerTime, c.stored);
    else
      DatabaseManager::SetTime(Constants::F2PTriggerTime, DateTime::Now().AddDays(-5));
    Launch();
    EXPECT_EQ(Gacha().triggerReadyToFire, c.armedAtLaunch) << "the first check runs at once";
    Game().Destroy();
  }
}

TEST_F(F2PControllerTest, LevelsRiseOnRevealUpToTheirLimitsAndInAppsOncePerOffer) {
  Launch();
  // Each offer's turns, as forced draws; the levels after it (silo, piggy bank, in-apps).
  struct Case {
    const char* name;
    std::vector<float> draws;
    int silo, piggy, inApps;
  };
  // First turn: 0 picks the silo permit, 0.5 the piggy bank, 0.9 the unlucky card, and a
  // draw above 99 falls back to the first card. After that, see the deck's comments.
  const Case cases[] = {
      {"silo", {0.0f}, 1, 0, 0},
      {"piggy bank", {0.5f}, 1, 1, 0},
      {"piggy bank at its limit", {0.5f}, 1, 1, 0},
      {"above 99: the first card", {1.0f}, 2, 1, 0},
      {"silo at its limit", {0.0f}, 2, 1, 0},
      {"unlucky", {0.9f}, 2, 1, 0},
      // Unlucky, silo, then with 25 each: the first in-app card, then the second.
      {"two in-app cards", {0.9f, 0.0f, 0.3f, 0.9f}, 2, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenBareOffer();
    for (float draw : c.draws) Turn(draw);
    EXPECT_EQ(Gacha().siloDiscountLevel, c.silo);
    EXPECT_EQ(Gacha().piggyBankDiscountLevel, c.piggy);
    EXPECT_EQ(Gacha().inAppsDiscountLevel, c.inApps);
    EXPECT_EQ(DatabaseManager::GetInt(Constants::siloDiscountLevel, 0), c.silo);
    EXPECT_EQ(DatabaseManager::GetInt(Constants::piggyBankDiscountLevel, 0), c.piggy);
    EXPECT_EQ(DatabaseManager::GetInt(Constants::inAppsDiscountLevel, 0), c.inApps);
  }
  // The last offer's deck after four turns: equal weights from the third turn on.
  ASSERT_EQ(Gacha().Deck().size(), 2u);
  EXPECT_EQ(Gacha().Deck()[0].f2pRewardType, RT::PiggyBank);
  EXPECT_EQ(Gacha().Deck()[1].f2pRewardType, RT::UnLucky);
  EXPECT_EQ(Gacha().Deck()[0].probability, 25.0f);
  EXPECT_EQ(Gacha().triesCount, 4);
  // Levels come back at the next launch.
  Gacha().Initialize();
  EXPECT_EQ(Gacha().siloDiscountLevel, 2);
  EXPECT_EQ(Gacha().inAppsDiscountLevel, 1);
}

TEST_F(F2PControllerTest, ADealIsTheFixedDeckAndATurnIsBlockedUntilTheViewLetsGo) {
  Launch();
  OpenBareOffer();
  const auto& deck = Gacha().Deck();
  ASSERT_EQ(deck.size(), 6u);
  const RT types[] = {RT::SiloPermit, RT::PiggyBank, RT::UnLucky, RT::InApps, RT::UnLucky, RT::InApps};
  const float weights[] = {33, 33, 33, 0, 0, 0};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(deck[i].f2pRewardType, types[i]);
    EXPECT_EQ(deck[i].probability, weights[i]);
    EXPECT_EQ(Gacha().GetNextCardToShow(i), types[i]);
  }
  EXPECT_EQ(Gacha().GetNextCardToShow(6), RT::None);

  engine::Random::ForceFractions({0.5f});
  Gacha().RevealCard(2);
  EXPECT_EQ(Gacha().rewardToClaim, RT::PiggyBank);
  EXPECT_TRUE(Gacha().isCardsBlocked);
  Gacha().RevealCard(3);  // blocked: no second turn
  EXPECT_EQ(Gacha().triesCount, 1);
  EXPECT_EQ(deck.size(), 5u);
  EXPECT_EQ(Gacha().NextTurnPrice(), 2);
}

}  // namespace
