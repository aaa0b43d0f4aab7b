// The wool cart's round between the houses and the depot, in and out of the tutorial, and
// the map's introduction bubbles after missions.

#include "game/farm/CartController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/Random.h"
#include "engine/objects/GameObject.h"
#include "engine/platform/PreferencesStore.h"
#include "game/core/DatabaseManager.h"
#include "game/core/EventManager.h"
#include "game/core/GameController.h"
#include "game/farm/HouseSlots.h"
#include "game/farm/MapNotificationsController.h"
#include "game/farm/TutorialController.h"
#include "game/offers/PermitShopController.h"
#include "game/progression/MissionModel.h"
#include "game/ui/NotificationColumn.h"
#include "game/ui/NotificationController.h"
#include "game/ui/NotificationModel.h"
#include "game/ui/NotificationType.h"
#include "support/EngineFixture.h"

namespace {

class HeldSheep : public HouseSlots {
 public:
  HeldSheep() = default;
  double GetTotalUtilization() override { return held; }
  double held = 0;
};

class CartTest : public EngineFixture {
 protected:
  static constexpr float kDistance = 20.0f;

  void SetUp() override {
    EngineFixture::SetUp();
    engine::PreferencesStore::SetCurrent(std::make_shared<engine::MemoryPreferencesStore>());
    engine::Random::ClearForced();
    Game().tutorialController = std::make_shared<TutorialController>();
    auto* root = engine::GameObject::Create("Cart");
    cart = root->AddComponent<CartController>();
    cart->houses = &houses;
    cart->startPoint = engine::GameObject::Create("Start", root->transform())->transform();
    auto* end = engine::GameObject::Create("End", root->transform());
    end->transform()->SetPosition({-kDistance, 0, 0});
    cart->endPoint = end->transform();
    cart->cart = engine::GameObject::Create("Body", root->transform())->transform();
    cart->cart->SetPosition({5, 0, 5});
    load = engine::GameObject::Create("Load", cart->cart.Get());
    load->SetActive(false);
    cart->diamonds = load;
    Frames().RunFrame(1.0 / 30);  // awake, and the smoothed frame time settles on 1/30
  }
  void TearDown() override {
    GameController::SharedInstance().Destroy();
    engine::Random::ClearForced();
    EngineFixture::TearDown();
    engine::PreferencesStore::SetCurrent(nullptr);
  }
  static GameController& Game() { return GameController::SharedInstance(); }
  void Run(double seconds) { Frames().Advance(seconds, 30); }
  float X() const { return cart->cart->position().x; }

  HeldSheep houses;
  CartController* cart = nullptr;
  engine::GameObject* load = nullptr;
};

// Outside the tutorial the cart stands at the houses until a sheep is held, then waits
// 1 to 3 s loaded, drives the 20 units at 2 per second, unloads, waits 1 s and comes back.
TEST_F(CartTest, ShuttlesOnceTheHousesHoldASheep) {
  cart->Initialize();
  EXPECT_EQ(cart->cart->position(), glm::vec3(0.0f));
  Run(5);
  EXPECT_EQ(cart->cartState, ForkLifterState::Resting);
  EXPECT_EQ(X(), 0.0f);
  EXPECT_FALSE(load->activeSelf());

  engine::Random::ForceFractions({0.5f});  // a 2-s wait at the houses
  houses.held = 1;
  Run(1.0);  // the next check, within a second
  EXPECT_TRUE(load->activeSelf());
  EXPECT_EQ(cart->cartState, ForkLifterState::Resting);
  Run(2.0);
  EXPECT_EQ(cart->cartState, ForkLifterState::TowardsShipping);
  Run(5.0);
  EXPECT_NEAR(X(), -10.0f, 0.5f);
  Run(5.2);
  EXPECT_EQ(cart->cartState, ForkLifterState::Waiting);
  EXPECT_FALSE(load->activeSelf());
  EXPECT_FLOAT_EQ(X(), -kDistance);
  Run(1.0);
  EXPECT_EQ(cart->cartState, ForkLifterState::BackToHouse);
  Run(10.2);
  EXPECT_EQ(cart->cartState, ForkLifterState::Resting);
  EXPECT_FLOAT_EQ(X(), 0.0f);
  EXPECT_TRUE(load->activeSelf());
  EXPECT_EQ(Game().tutorialController->currentState, TutorialState::Clicker);  // no cue outside the tutorial
}

// The tutorial's trip leaves at once at 1.3 times the speed, each fast-forward doubles it,
// its arrival is the tutorial's cue (once), and the depot stop brings the normal speed back.
TEST_F(CartTest, TheTutorialTripIsFasterAndCuesTheTutorial) {
  Game().IsTutorialMode = true;
  houses.held = 5;
  cart->Initialize();
  Run(3);
  EXPECT_EQ(cart->cartState, ForkLifterState::Resting);  // the tutorial starts it

  TutorialController& tutorial = *Game().tutorialController;
  tutorial.currentState = TutorialState::MineCart;
  cart->StartCart();
  EXPECT_EQ(cart->cartState, ForkLifterState::TowardsShipping);
  EXPECT_FLOAT_EQ(cart->speed, 2.6f);
  EXPECT_TRUE(load->activeSelf());
  Run(2.0);
  EXPECT_NEAR(X(), -5.2f, 0.2f);
  cart->FastForwardCart();
  EXPECT_FLOAT_EQ(cart->speed, 5.2f);
  Run(2.0);
  EXPECT_NEAR(X(), -15.6f, 0.3f);
  Run(1.0);
  EXPECT_EQ(cart->cartState, ForkLifterState::Waiting);
  EXPECT_FLOAT_EQ(cart->speed, 2.0f);
  EXPECT_EQ(tutorial.currentState, TutorialState::ShippingDepot);
  // No second arrival follows soon: a tutorial waiting for the cart again would still wait.
  tutorial.currentState = TutorialState::MineCart;
  Run(12);
  EXPECT_EQ(tutorial.currentState, TutorialState::MineCart);
}

// A paused frame moves nothing and is never an arrival, even a hair from the stop.
TEST_F(CartTest, AZeroFrameTimeIsNoArrival) {
  cart->Initialize();
  cart->cart->SetPosition({-kDistance + 0.0001f, 0, 0});
  cart->cartState = ForkLifterState::TowardsShipping;
  for (int i = 0; i < 5; ++i) Frames().RunFrame(0.0);
  EXPECT_EQ(cart->cartState, ForkLifterState::TowardsShipping);
  EXPECT_FLOAT_EQ(X(), -kDistance + 0.0001f);
  Frames().RunFrame(1.0 / 30);
  EXPECT_EQ(cart->cartState, ForkLifterState::Waiting);
}

// A farm reset while the cart waits at the depot: the old wait does not send the fresh cart
// off, and with the houses emptied it stays at the houses.
TEST_F(CartTest, AResetStopsThePendingWaits) {
  engine::Random::ForceFractions({0.0f});
  houses.held = 1;
  cart->Initialize();
  Run(12);  // a 1-s wait, then 10 s of driving
  ASSERT_EQ(cart->cartState, ForkLifterState::Waiting);
  houses.held = 0;
  cart->Reset();
  EXPECT_EQ(cart->cartState, ForkLifterState::Resting);
  EXPECT_EQ(X(), 0.0f);
  Run(6);
  EXPECT_EQ(cart->cartState, ForkLifterState::Resting);
  EXPECT_EQ(X(), 0.0f);
  // It starts again with the next sheep.
  houses.held = 1;
  Run(4.5);
  EXPECT_EQ(cart->cartState, ForkLifterState::TowardsShipping);
}

// --- Map notifications ------------------------------------------------------------------

class Column : public NotificationColumn {
 public:
  void AddNotification(NotificationModel&) override {}
  void RemoveItemOnAnimationCompletion(NotificationModel&) override {}
  void PlayPunchNotificationAnimation(NotificationModel&) override {}
  void OpenNotificationView(NotificationModel&) override {}
  bool IsBubbleInPlace(const NotificationModel&) const override { return true; }
  bool IsViewShown(const NotificationModel&) const override { return false; }
};

class MapNotificationsTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::PreferencesStore::SetCurrent(std::make_shared<engine::MemoryPreferencesStore>());
    permits = engine::GameObject::Create("PermitShop")->AddComponent<PermitShopController>();
    Game().permitShopController = permits;
  }
  void TearDown() override {
    GameController::SharedInstance().Destroy();
    EventManager::ResetAllEvents();
    EngineFixture::TearDown();
    engine::PreferencesStore::SetCurrent(nullptr);
  }
  static GameController& Game() { return GameController::SharedInstance(); }
  void Make() {
    Game().notificationController = std::make_shared<NotificationController>(&column);
    Game().mapNotificationsController = std::make_shared<MapNotificationsController>();
  }
  static void Complete(int id) {
    MissionData row;
    row.Id = id;
    MissionModel mission(row);
    EventManager::DoFireMissionCompletionNotificationEvent(mission);
  }
  int Count(NotificationType type) const { return Game().notificationController->NotificationAddedCount(type); }

  Column column;
  PermitShopController* permits = nullptr;
};

TEST_F(MapNotificationsTest, MissionsBeyondTheThirdOfferTheIntroductionsUntilSeen) {
  struct Case {
    const char* name;
    bool denSeen, shopSeen, boughtPermit;
    std::vector<int> missions;
    int den, shop;
  };
  const std::vector<Case> cases = {
      {"missions 1 to 3", false, false, false, {1, 2, 3}, 0, 0},
      {"mission 4", false, false, false, {4}, 1, 1},
      {"missions 4 to 6: one bubble each", false, false, false, {4, 5, 6}, 1, 1},
      {"den seen", true, false, false, {4}, 0, 1},
      {"shop seen", false, true, false, {5}, 1, 0},
      {"a permit bought", false, false, true, {7}, 1, 0},
  };
  for (const auto& c : cases) {
    engine::PreferencesStore::Current().DeleteAll();
    EventManager::ResetAllEvents();
    DatabaseManager::SetBool("DragonDenOpened", c.denSeen);
    DatabaseManager::SetBool("PermitShopOpened", c.shopSeen);
    permits->boughtAnyPermit = c.boughtPermit;
    Make();
    for (int id : c.missions) Complete(id);
    EXPECT_EQ(Count(NotificationType::DragonDenNotification), c.den) << c.name;
    EXPECT_EQ(Count(NotificationType::PermitshopkNotification), c.shop) << c.name;
  }
}

// Closing an introduction view stores it: a new load (or the running one) never offers it
// again, while the other one still comes.
TEST_F(MapNotificationsTest, AClosedIntroductionIsNeverOfferedAgain) {
  Make();
  Game().mapNotificationsController->DragonDenShown();
  EXPECT_TRUE(DatabaseManager::GetBool("DragonDenOpened", false));
  Complete(4);
  EXPECT_EQ(Count(NotificationType::DragonDenNotification), 0);
  EXPECT_EQ(Count(NotificationType::PermitshopkNotification), 1);

  EventManager::ResetAllEvents();
  Make();
  Game().mapNotificationsController->PermitShopShown();
  EXPECT_TRUE(Game().mapNotificationsController->dragonDenOpened);
  EXPECT_TRUE(DatabaseManager::GetBool("PermitShopOpened", false));
  Complete(9);
  EXPECT_EQ(Count(NotificationType::DragonDenNotification), 0);
  EXPECT_EQ(Count(NotificationType::PermitshopkNotification), 0);
}

// A controller dropped (an abandoned load) hears no more completions.
TEST_F(MapNotificationsTest, ADroppedControllerLeavesNoHandler) {
  Make();
  Game().mapNotificationsController = std::make_shared<MapNotificationsController>();  // the first one is gone
  Complete(4);
  EXPECT_EQ(Count(NotificationType::DragonDenNotification), 1);
}

}  // namespace
