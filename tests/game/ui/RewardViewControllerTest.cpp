/*
 * Checks the layer that pays out rewards and animates them: AnimateReward with a quantity and kind
 * credits the wallet and flies pooled images, while the overload taking a position only raises a
 * label. The credit lands inside the call, so tests read the wallet straight after it and run
 * frames only to watch images move, return or leave. All images come from one pool under the
 * layer, which ties the tests together: ImagesInUse counts those taken, Count on the pool those
 * parked. The fixture builds a wallet, the icons, a HUD and the reward layer, in that order, anew
 * for each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Random.h"
#include "engine/objects/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/Text.h"
#include "game/core/Constants.h"
#include "game/core/CurrencyController.h"
#include "game/core/DatabaseManager.h"
#include "game/core/EventManager.h"
#include "game/core/GameController.h"
#include "game/online/LiveOpsContoller.h"
#include "game/scenes/IconsScene.h"
#include "game/scenes/RewardScene.h"
#include "game/scenes/ViewsScene.h"
#include "game/ui/RewardViewController.h"
#include "game/ui/UIIconsData.h"
#include "support/EngineFixture.h"

namespace {

class RewardViewControllerTest : public EngineFixture {
 protected:
  // The memory store goes in before the GameController is first asked for, so nothing is read from
  // or written to real preferences. The fixed seed makes random choices repeat from run to run.
  // The HUD must exist before the layer, which is built under its transform, and the closing frame
  // lets the new objects run once before a test touches them.
  void SetUp() override {
    EngineFixture::SetUp();
    engine::PreferencesStore::SetCurrent(std::make_shared<engine::MemoryPreferencesStore>());
    engine::Random::Seed(7);
    GameController& game = GameController::SharedInstance();
    currencies = engine::GameObject::Create("World")->AddComponent<CurrencyController>();
    game.currencyController = currencies;
    icons = icons_scene::BuildIcons();
    hud = views_scene::MakeUICanvas("HUD", 50);
    reward = reward_scene::BuildRewardLayer(hud->transform());
    Frame();
  }
  // HasSharedInstance is asked first so that a test that already lost its controller does not
  // create a new one merely to destroy it. Events are reset while the objects that subscribed
  // still exist, and the sprites and the store go only after the engine's own teardown.
  void TearDown() override {
    EventManager::ResetAllEvents();
    if (GameController::HasSharedInstance()) GameController::SharedInstance().Destroy();
    EngineFixture::TearDown();
    engine::ui::Sprites::Clear();
    engine::PreferencesStore::SetCurrent(nullptr);
  }
  void Frame() { Frames().RunFrame(1.0 / 30.0); }

  // The pool's images now shown under the layer.
  std::vector<engine::ui::Image*> Shown() const {
    std::vector<engine::ui::Image*> out;
    // An image counts only if its object is active and is a copy made from the template; parked
    // copies are inactive and are passed over. Rings taken from the pool would count too, so tests
    // that want the number of icons ask right after the reward, before any frame runs.
    for (engine::Transform* child : reward->transform()->Children())
      if (auto* image = child->GetComponent<engine::ui::Image>();
          image && child->gameObject()->activeSelf() && child->gameObject()->Name() == "GoldenWool(Clone)")
        out.push_back(image);
    return out;
  }

  struct Wallet {
    double cash, goldenWool, spiritWool, biscuits, orbs;
  };
  // The values are filled in by position, so their order must stay that of Wallet's fields. The
  // rows of expected additions in the first test rely on the same order.
  Wallet Now() const {
    return {currencies->totalCash, currencies->goldenWool, currencies->updatedSpiritWoolValue,
            currencies->goldenBiscuit, currencies->builderOrbs};
  }

  // Plain pointers into the scene, which owns the objects. Once a test destroys the HUD, hud and
  // reward must not be used again.
  CurrencyController* currencies = nullptr;
  UIIconsData* icons = nullptr;
  engine::ui::Canvas* hud = nullptr;
  RewardViewController* reward = nullptr;
};

TEST_F(RewardViewControllerTest, CreditsByKindAtOnceAndShowsCeilOfTheClampedQuantity) {
  struct Case {
    double quantity;
    RewardType type;
    int icons;
    Wallet added;  // cash, golden wool, spirit wool, biscuits, orbs
  };
  // Cash is the one kind here that credits two currencies: the amount itself, and orbs at
  // kCashToOrbs for each unit of cash.
  const double cashOrbs = 1'000'000 * CurrencyController::kCashToOrbs;
  // Icons are the quantity rounded up and held between 1 and 24: 0.4 gives 1, 2.5 gives 3, -2.9
  // gives 1 and a million gives 24. Biscuits are credited in whole numbers cut towards zero, so
  // 2.9 adds 2 and -2.9 takes 2, not 3, though the icons still follow the uncut 2.9. The last four
  // kinds all pay into the orbs, one for one.
  const std::vector<Case> cases = {
      {1'000'000, RewardType::Cash, 24, {1'000'000, 0, 0, 0, cashOrbs}},
      {0.4, RewardType::GoldenWool, 1, {0, 0.4, 0, 0, 0}},
      {2.5, RewardType::GoldenWool, 3, {0, 2.5, 0, 0, 0}},
      {3, RewardType::SpiritWool, 3, {0, 0, 3, 0, 0}},
      {2.9, RewardType::GoldenBiscuit, 3, {0, 0, 0, 2, 0}},
      {-2.9, RewardType::GoldenBiscuit, 1, {0, 0, 0, -2, 0}},
      {5, RewardType::Spin, 5, {0, 0, 0, 0, 5}},
      {6, RewardType::F2PGatcha, 6, {0, 0, 0, 0, 6}},
      {7, RewardType::SiloPermit, 7, {0, 0, 0, 0, 7}},
      {8, RewardType::builderOrbs, 8, {0, 0, 0, 0, 8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToString(c.type) + " " + std::to_string(c.quantity));
    Frames().Advance(3.0, 30);  // the last burst has gone back to the pool
    // Shown counts every active copy, so an image left over from the previous row would be added
    // to this row's icons.
    ASSERT_EQ(reward->ImagesInUse(), 0);
    const Wallet before = Now();
    reward->AnimateReward(c.quantity, c.type);
    const Wallet after = Now();
    EXPECT_DOUBLE_EQ(after.cash - before.cash, c.added.cash);
    EXPECT_DOUBLE_EQ(after.goldenWool - before.goldenWool, c.added.goldenWool);
    EXPECT_DOUBLE_EQ(after.spiritWool - before.spiritWool, c.added.spiritWool);
    EXPECT_DOUBLE_EQ(after.biscuits - before.biscuits, c.added.biscuits);
    // The orbs carry over from row to row on top of the converted cash, so the difference of two
    // sums may be off by a rounding error.
    EXPECT_NEAR(after.orbs - before.orbs, c.added.orbs, 1e-9);
    const auto shown = Shown();
    ASSERT_EQ(int(shown.size()), c.icons);
    for (auto* image : shown) EXPECT_EQ(image->sprite(), icons->CurrencySprite(c.type));
  }
}

TEST_F(RewardViewControllerTest, TheHudHearsTheCreditBeforeAnyIconIsTaken) {
  std::vector<int> iconsAtEvent;
  // The handler holds a reference to a local vector, so it has to be unsubscribed before the test
  // returns.
  const auto key =
      EventManager::UpdateTotalCash.Subscribe([&](double) { iconsAtEvent.push_back(reward->ImagesInUse()); });
  reward->AnimateReward(50, RewardType::Cash);
  EventManager::UpdateTotalCash.Unsubscribe(key);
  // Without this, a credit that raised no event would leave the loop below with nothing to check,
  // and the test would pass.
  ASSERT_FALSE(iconsAtEvent.empty());
  for (int inUse : iconsAtEvent) EXPECT_EQ(inUse, 0);
  EXPECT_EQ(reward->ImagesInUse(), 24);
}

// No frame runs between the calls, so no image can come back and the counts add up: 4 for the
// golden wool, 2 more for the spirit wool, then nothing for coin rewards of 0 and -3.
TEST_F(RewardViewControllerTest, OtherEntryPointsCreditTheirCurrency) {
  reward->AnimateGoldenWoolReward(4);
  EXPECT_DOUBLE_EQ(currencies->goldenWool, 4);
  EXPECT_EQ(reward->ImagesInUse(), 4);
  reward->AnimateSpiritWoolReward(2);
  EXPECT_DOUBLE_EQ(currencies->updatedSpiritWoolValue, 2);
  reward->AnimateCoinsReward(0);
  EXPECT_DOUBLE_EQ(currencies->totalCash, 0);
  EXPECT_EQ(reward->ImagesInUse(), 6) << "a coin reward of 0 shows no icon";
  reward->AnimateCoinsReward(-3);
  EXPECT_EQ(reward->ImagesInUse(), 6);
}

// The second argument is the lowest count allowed, 1 unless given, and it is also the answer for
// NaN. Quantities such as 1e300 do not fit an int, and converting them would be undefined, so the
// limits have to be applied while the value is still a double. 23.01 rounds up to exactly the
// limit of 24.
TEST_F(RewardViewControllerTest, IconCountClampsOddQuantities) {
  EXPECT_EQ(RewardViewController::IconCount(1e300), 24);
  EXPECT_EQ(RewardViewController::IconCount(-1e300), 1);
  EXPECT_EQ(RewardViewController::IconCount(std::nan("")), 1);
  EXPECT_EQ(RewardViewController::IconCount(std::nan(""), 0.0), 0);
  EXPECT_EQ(RewardViewController::IconCount(23.01), 24);
  EXPECT_EQ(RewardViewController::IconCount(1.0), 1);
}

TEST_F(RewardViewControllerTest, ThePoolStartsWithThirtyGrowsForOverlappingBurstsAndTakesEveryImageBack) {
  ASSERT_TRUE(reward->imageObjectsPool);
  EXPECT_EQ(reward->imageObjectsPool->Count(), std::size_t(RewardViewController::kPoolSize));
  // A quantity of 100 is held to 24 icons, fewer than the 30 parked. The second burst starts a
  // quarter of a second later, while the first is still flying, and 24 + 24 icons already exceed
  // 30, so the pool has to make more copies.
  reward->AnimateReward(100, RewardType::GoldenWool);
  Frames().Advance(0.25, 30);
  reward->AnimateReward(100, RewardType::Cash);
  int peak = 0;
  // 120 frames at 30 a second are 4 seconds, long enough for both bursts to end.
  for (int i = 0; i < 120; ++i) {
    Frame();
    peak = std::max(peak, reward->ImagesInUse());
  }
  EXPECT_GT(peak, RewardViewController::kPoolSize) << "icons and rings of two bursts outgrow the first 30";
  // Four times the icon limit leaves room for an icon and a ring each, for two full bursts.
  EXPECT_LE(peak, 4 * RewardViewController::kMaxIcons);
  EXPECT_EQ(reward->ImagesInUse(), 0);
  EXPECT_TRUE(Shown().empty());
  // Every copy ever made is parked again, none lost and none doubled.
  std::size_t copies = 0;
  for (engine::Transform* child : reward->transform()->Children())
    if (child->gameObject()->Name() == "GoldenWool(Clone)") ++copies;
  EXPECT_EQ(reward->imageObjectsPool->Count(), copies);
  EXPECT_GE(copies, std::size_t(peak));
}

TEST_F(RewardViewControllerTest, HidingTheLayerMidBurstTakesEveryImageBackAndAHiddenLayerStillCredits) {
  reward->AnimateReward(10, RewardType::Cash);
  Frames().Advance(0.5, 30);
  ASSERT_GT(reward->ImagesInUse(), 10);
  // Deactivation itself must return the images: no frame runs before the checks. The pool is back
  // at its starting size because 10 icons and their rings never needed a thirty-first copy.
  reward->gameObject()->SetActive(false);
  EXPECT_EQ(reward->ImagesInUse(), 0);
  EXPECT_EQ(reward->imageObjectsPool->Count(), std::size_t(RewardViewController::kPoolSize));
  reward->AnimateReward(3, RewardType::GoldenWool);
  EXPECT_DOUBLE_EQ(currencies->goldenWool, 3);
  EXPECT_EQ(reward->ImagesInUse(), 0);
  reward->gameObject()->SetActive(true);
  reward->AnimateReward(2, RewardType::GoldenWool);
  EXPECT_EQ(int(Shown().size()), 2) << "the parked copies serve again";
}

// Runs a pooled burst, the floating label and the tutorial flight at once, then destroys the HUD
// above them. A tween that survived would go on moving destroyed objects, so the global tween
// count has to reach zero.
TEST_F(RewardViewControllerTest, DestroyingTheHudMidEffectLeavesNothingRunning) {
  reward->AnimateReward(30, RewardType::Cash);
  reward->AnimateReward(glm::vec3(0.0f), RewardType::Cash, 3, DroneType::Drone);
  reward->AnimateTutorialCashReward();
  Frames().Advance(0.4, 30);
  engine::Destroy(hud->gameObject());
  Frames().Advance(1.0, 30);
  EXPECT_EQ(engine::Tweens::Count(), 0u);
}

TEST_F(RewardViewControllerTest, ALayerWithoutItsTemplateStillCredits) {
  // Added by hand rather than through BuildRewardLayer, so the component has no template to copy
  // and no image to show. The credit must not depend on either.
  auto* bare = engine::GameObject::Create("HUD")->AddComponent<RewardViewController>();
  Frame();
  bare->AnimateReward(12, RewardType::GoldenWool);
  EXPECT_DOUBLE_EQ(currencies->goldenWool, 12);
  EXPECT_EQ(bare->ImagesInUse(), 0);
}

TEST_F(RewardViewControllerTest, TheFloatingLabelCreditsNothingAndIsRedOnlyForItsBirdsClaimedEvent) {
  GameController::SharedInstance().liveOpsContoller = std::make_shared<LiveOpsContoller>();
  struct Case {
    const char* event;
    bool claimed;
    DroneType bird;
    bool red;
  };
  // Red takes a claimed offer and the event of the label's own bird: Stork goes with Drone, Eagle
  // with EliteDrone. Each event is also tried with the other bird, which must leave the label
  // plain.
  const std::vector<Case> cases = {
      {"none", true, DroneType::Drone, false},
      {"Stork_Reward_Event", false, DroneType::Drone, false},
      {"Stork_Reward_Event", true, DroneType::Drone, true},
      {"Stork_Reward_Event", true, DroneType::EliteDrone, false},
      {"Eagle_Reward_Event", true, DroneType::EliteDrone, true},
      {"Eagle_Reward_Event", true, DroneType::Drone, false},
  };
  engine::GameObject* label = reward->container.Get();
  ASSERT_NE(label, nullptr);
  EXPECT_FALSE(label->activeSelf()) << "hidden from the start";
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.event) + (c.claimed ? " claimed" : ""));
    DatabaseManager::SetBool(Constants::OfferAvailable, true);
    DatabaseManager::SetString(Constants::EventType, c.event);
    DatabaseManager::SetBool(Constants::OfferClaimed, c.claimed);
    const Wallet before = Now();
    reward->AnimateReward(glm::vec3(0.0f), RewardType::GoldenWool, 5, c.bird);
    EXPECT_DOUBLE_EQ(Now().goldenWool, before.goldenWool);
    EXPECT_TRUE(label->activeSelf());
    EXPECT_EQ(reward->text->text(), "5");
    EXPECT_EQ(reward->icon->sprite(), icons->GoldenWoolSprite);
    const engine::Color color = reward->text->color();
    // Compares two booleans, so plain rows are checked as strictly as red ones. The fourth row
    // follows a red one and therefore also shows that the colour is set back.
    EXPECT_EQ(color.g == 0.0f && color.r == 1.0f, c.red);
  }
}

TEST_F(RewardViewControllerTest, ASecondLabelReplacesARisingOneAndALabelRisesFortyThenHides) {
  engine::GameObject* label = reward->container.Get();
  reward->AnimateReward(glm::vec3(0.0f), RewardType::Cash, 3, DroneType::Drone);
  // Read after the first call, since that call places the label at its starting point.
  const float startY = label->transform()->localPosition().y;
  Frames().Advance(1.0, 30);
  EXPECT_GT(label->transform()->localPosition().y, startY + 5.0f);
  reward->AnimateReward(glm::vec3(0.0f), RewardType::Spin, 4, DroneType::Drone);
  EXPECT_TRUE(label->activeSelf());
  EXPECT_FLOAT_EQ(label->transform()->localPosition().y, startY) << "starts again from its point";
  EXPECT_EQ(reward->icon->sprite(), icons->CashSprite) << "a kind without a label icon keeps the last one";
  // Longer than a whole rise, so the label has stopped at its highest point and been hidden.
  Frames().Advance(2.2, 30);
  EXPECT_FALSE(label->activeSelf());
  EXPECT_NEAR(label->transform()->localPosition().y, startY + RewardViewController::kLabelRise, 1e-3);
}

TEST_F(RewardViewControllerTest, TheTutorialCashStacksOverTheDepotThenLandsOnTheCashIcon) {
  engine::GameObject* cashIcon = engine::GameObject::Create("CashIcon", hud->transform());
  cashIcon->transform()->SetPosition({30.0f, 50.0f, 0.0f});
  reward->cashIcon = cashIcon->transform();
  const Wallet before = Now();
  reward->AnimateTutorialCashReward();
  EXPECT_EQ(reward->ImagesInUse(), RewardViewController::kTutorialIcons);
  Frames().Advance(0.55, 30);
  // Over the depot, stacked upwards 0.7 apart.
  std::vector<float> heights;
  const glm::vec3 depot = reward->tutorialShippingDepot->position();
  for (auto* image : Shown()) {
    const glm::vec3 p = image->transform()->position();
    EXPECT_NEAR(p.x, depot.x, 1e-3);
    heights.push_back(p.y - depot.y);
  }
  // Shown lists images in child order, not by height. Sorted, the five should stand at 0, 0.7,
  // 1.4, 2.1 and 2.8 above the depot.
  std::sort(heights.begin(), heights.end());
  ASSERT_EQ(heights.size(), 5u);
  for (std::size_t k = 0; k < heights.size(); ++k) EXPECT_NEAR(heights[k], 0.7f * float(k), 1e-3);
  // The last leaves after 0.5 + 0.1 s and flies 0.5 s.
  std::vector<glm::vec3> last;
  // Positions are noted before each frame, so when the pool is full again last holds where the
  // images were one frame before landing. They are then close to the icon but not on it, hence the
  // tolerance of 5. The limit of 30 frames, one second, stops the loop if an image never lands.
  for (int i = 0; i < 30 && reward->ImagesInUse() > 0; ++i) {
    last.clear();
    for (auto* image : Shown()) last.push_back(image->transform()->position());
    Frame();
  }
  EXPECT_EQ(reward->ImagesInUse(), 0);
  for (const glm::vec3& p : last) EXPECT_LT(glm::length(p - glm::vec3(30.0f, 50.0f, 0.0f)), 5.0f);
  EXPECT_DOUBLE_EQ(Now().cash, before.cash) << "the flight credits nothing";
}

}  // namespace
