/*
 * Checks how delivery packages are drawn, timed, shown as bubbles and paid out. The base fixture
 * puts one level row and three reward lists into a real package controller, and forced random
 * values make a draw repeatable. Package creation arms a timer whose deliveries become bubbles in
 * the notification controller. The view fixture adds the dialog that opens such a bubble, fixes
 * the multiplier at that moment, and on claiming or closing credits the currencies and removes the
 * bubble.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "game/farm/DeliveryPackage.h"
#include "game/farm/DeliveryPackageController.h"
#include "game/farm/DeliveryPackageViewController.h"
#include "game/scenes/ViewsScene.h"
#include "game/ui/Language.h"
#include "game/ui/NotificationController.h"
#include "game/ui/PackageNotificationModel.h"
#include "game/ui/ViewController.h"
#include "tests/game/farm/BirdsFixture.h"

namespace {

// Subclasses reuse this setup, so its single row for level 1 and its reward lists also stand
// behind the view tests.
class DeliveryPackagesTest : public BirdsFixture {
 protected:
  void SetUp() override {
    BirdsFixture::SetUp();
    GameController& gc = GameController::SharedInstance();
    gc.notificationController = std::make_shared<NotificationController>();
    gc.deliveryPackageController = std::make_shared<DeliveryPackageController>();
    packages = gc.deliveryPackageController.Get();
    auto row = std::make_shared<DeliveryPackageData>();
    row->level = 1;
    // Minutes: the timer test expects the next package between 4 * 60 and 8 * 60 seconds.
    row->minimunInterval = 4;
    row->maximumInterval = 8;
    row->commonRewardPercentage = 60;
    row->epicRewardPercentage = 25;
    row->builderRewardPercentage = 15;
    packages->SetDeliveryPackageData(row);
    // The two percentages add up to 80, which leaves rolls above 80 without a row; the draw cases
    // use that gap for the amount of 0.
    for (auto [q, p] : {std::pair{0.1f, 50.0f}, {1.0f, 30.0f}}) packages->AddCommonDeliveryReward(Reward(q, p));
    for (auto [q, p] : {std::pair{2.0f, 50.0f}, {5.0f, 30.0f}}) packages->AddEpicDeliveryReward(Reward(q, p));
    for (float q : {4.0f, 6.0f}) packages->AddBuilderDeliveryReward(Reward(q, 0));
  }
  int Listed() const {
    return GameController::SharedInstance().notificationController->NotificationAddedCount(
        NotificationType::PackageNotification);
  }
  // Borrowed from the game controller, which holds the shared pointer.
  DeliveryPackageController* packages = nullptr;
};

// Two forced values steer each draw: the fraction picks the kind, the integer the row within it.
// With weights 60, 25 and 15, a fraction of 0.5 lands at 50 and gives cash, 0.7 at 70 gives golden
// wool and 0.99 at 99 gives builder orbs.
TEST_F(DeliveryPackagesTest, DrawPicksTheKindByWeightAndTheRowByRunningSum) {
  struct Case {
    const char* what;
    float r;  // fraction of the total weight
    // The roll held against the running sum of row percentages: 10 stops at the first row (50), 60
    // at the second (50 + 30 = 80), and 95 passes both.
    int c;
    float builderWeight;
    RewardType type;
    double amount;
  };
  const std::vector<Case> cases = {
      {"cash, first row", 0.0f, 10, 15, RewardType::Cash, 1000 * 0.1 / 100},
      {"cash, second row", 0.5f, 60, 15, RewardType::Cash, 1000 * 1.0 / 100},
      {"cash, no row reached: 0", 0.5f, 95, 15, RewardType::Cash, 0},
      {"golden wool", 0.7f, 55, 15, RewardType::GoldenWool, 5},
      {"golden wool, no row reached: 0", 0.7f, 99, 15, RewardType::GoldenWool, 0},
      {"builder at the level's position", 0.99f, 0, 15, RewardType::builderOrbs, 6},
      {"a weight of 0 is never drawn, not at the top", 1.0f, 0, 0, RewardType::GoldenWool, 2},
  };
  for (const Case& c : cases) {
    // The row is shared by the loop's passes, so each case writes its own builder weight. With 0
    // the total is 85, and a fraction of 1.0 sits right at the top, where golden wool must still
    // win.
    packages->deliveryPackageData.At(1)->builderRewardPercentage = c.builderWeight;
    // Clearing first keeps a value forced for an earlier case out of this draw.
    engine::Random::ClearForced();
    engine::Random::ForceFractions({c.r});
    engine::Random::ForceInts({c.c});
    DeliveryPackageController::Drawn drawn;
    ASSERT_TRUE(packages->DrawReward(drawn)) << c.what;
    EXPECT_EQ(drawn.type, c.type) << c.what;
    EXPECT_NEAR(drawn.amount, c.amount, 1e-4) << c.what;
  }
}

TEST_F(DeliveryPackagesTest, TimerDeliversUpToTwoBubblesAndAlwaysRearms) {
  // One bubble is there beforehand, so the first delivery makes two and a later one would be the
  // third.
  GameController::SharedInstance().notificationController->CreatePackageDeliveryNotification(RewardType::Cash, 1);
  packages->CreatePackage();
  EXPECT_GE(packages->NextIn(), 4 * 60.0);
  EXPECT_LE(packages->NextIn(), 8 * 60.0);
  // One second past the longest interval, so a delivery is due whatever interval was drawn.
  Run(8 * 60 + 1, 0.5);
  EXPECT_EQ(Listed(), 2);
  Run(8 * 60 + 1, 0.5);
  EXPECT_EQ(Listed(), 2) << "a third package is dropped";
  EXPECT_GT(packages->NextIn(), 0.0) << "and the next one armed anyway";
  // Re-arming many times keeps one subscription to the box multiplier.
  EXPECT_EQ(LiveOpsContoller::BoxRewardEvent.SubscriberCount(), 1u);
}

// Only level 1 has a row, so level 5 has to fall back to it. Creating twice shows that the
// fallback repeats while its error is logged once.
TEST_F(DeliveryPackagesTest, ALevelWithoutARowTakesTheOneBelowAndLogsOnce) {
  GameController::SharedInstance().levelProgressionController->woolLevel = 5;
  packages->CreatePackage();
  packages->CreatePackage();
  EXPECT_GT(packages->NextIn(), 0.0);
  int errors = 0;
  for (const auto& l : logged) errors += l.type == engine::LogType::Error;
  EXPECT_EQ(errors, 1);
  // Builder lists: a short list gives its last row, an empty one 0.
  EXPECT_DOUBLE_EQ(level_rows::BuilderAt(packages->builderDeliveryReward, 5, "t"), 6.0);
  EXPECT_DOUBLE_EQ(level_rows::BuilderAt({}, 1, "t"), 0.0);
}

class PackageViewTest : public DeliveryPackagesTest {
 protected:
  void SetUp() override {
    DeliveryPackagesTest::SetUp();
    views = engine::GameObject::Create("Views")->AddComponent<ViewController>();
    views_scene::AttachHudStandIns(*views);
    GameController::SharedInstance().viewController = views;
    // The templates have to be registered before the view can be instantiated from one by name.
    birds_scene::RegisterBirdTemplates();
    view = engine::Templates::Instantiate(birds_scene::kPackageViewTemplate)->GetComponent<DeliveryPackageViewController>();
  }
  ViewController* views = nullptr;
  DeliveryPackageViewController* view = nullptr;
};

// Collect and the back key credit alike, at the multiplier read when the view opened.
TEST_F(PackageViewTest, CollectingCreditsTheSnapshotAmountAndRemovesTheBubble) {
  struct Case {
    bool backKey;
    RewardType type;
    double quantity;
  };
  for (const Case& c : {Case{false, RewardType::Cash, 30}, Case{true, RewardType::GoldenWool, 3},
                        Case{false, RewardType::builderOrbs, 5}}) {
    GameController& gc = GameController::SharedInstance();
    packages->CreatePackage();  // which hears the multiplier from then on
    auto model = gc.notificationController->CreatePackageDeliveryNotification(c.type, c.quantity);
    // The multiplier is 2 at the opening and 3 afterwards, so a quantity of 30 must pay 60 and not
    // 90.
    gc.liveOpsContoller->currentMultiplier = 2;
    LiveOpsContoller::BoxRewardEvent.Raise();
    view->OnOpen(std::shared_ptr<NotificationModel>(model));
    gc.liveOpsContoller->currentMultiplier = 3;
    LiveOpsContoller::BoxRewardEvent.Raise();  // a view already open keeps its multiplier
    EXPECT_DOUBLE_EQ(view->Amount(), c.quantity * 2);
    // The passes share one set of currencies, so the credit is measured as a difference from these
    // balances.
    const double cash = currencies->TotalCash(), wool = currencies->GoldenWool(), orbs = currencies->BuilderOrbs();
    // Emptied so that the single entry expected below comes from this pass.
    packages->collected.clear();
    c.backKey ? view->OnClose() : view->ClaimReward();
    ASSERT_EQ(packages->collected.size(), 1u);
    EXPECT_EQ(packages->collected[0].type, c.type);
    EXPECT_DOUBLE_EQ(packages->collected[0].amount, c.quantity * 2);
    if (c.type == RewardType::Cash) { EXPECT_DOUBLE_EQ(currencies->TotalCash() - cash, c.quantity * 2); }
    if (c.type == RewardType::GoldenWool) { EXPECT_DOUBLE_EQ(currencies->GoldenWool() - wool, c.quantity * 2); }
    if (c.type == RewardType::builderOrbs) { EXPECT_GE(currencies->BuilderOrbs() - orbs, c.quantity * 2); }
    EXPECT_EQ(Listed(), 0);
  }
}

TEST_F(PackageViewTest, OpeningShowsThePictureOfTheKind) {
  struct Case {
    RewardType type;
    const std::vector<DeliveryPackageViewController::SpriteRef>* pictures;
  };
  for (const Case& c : {Case{RewardType::Cash, &view->moneyImages}, Case{RewardType::GoldenWool, &view->goldenWoolImages},
                        Case{RewardType::builderOrbs, &view->builderOrbImages}}) {
    // Both of the first two pictures must exist, since the check below accepts either of them.
    ASSERT_GE(c.pictures->size(), 2u);
    auto model = std::make_shared<PackageNotificationModel>(c.type, 12);
    view->OnOpen(std::shared_ptr<NotificationModel>(model));
    const auto shown = view->giftImage->sprite();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown == (*c.pictures)[0] || shown == (*c.pictures)[1]);
  }
}

// Both notifications have the same kind and differ only in amount and identity, so a box that
// reacted to any package removal would vanish too early.
TEST_F(DeliveryPackagesTest, ABoxGoesWithItsNotificationOnly) {
  GameController& gc = GameController::SharedInstance();
  auto mine = gc.notificationController->CreatePackageDeliveryNotification(RewardType::Cash, 1);
  auto other = gc.notificationController->CreatePackageDeliveryNotification(RewardType::Cash, 2);
  auto* box = engine::GameObject::Create("Giftbox")->AddComponent<DeliveryPackage>();
  box->nModel = mine;
  // The handle can be asked after the box is destroyed and then gives null, where the raw pointer
  // would dangle.
  engine::Handle<DeliveryPackage> handle(box);
  gc.notificationController->RemoveNotification(*other);
  Run(0.1);
  ASSERT_NE(handle.Get(), nullptr);
  gc.notificationController->RemoveNotification(*mine);
  Run(0.1);
  EXPECT_EQ(handle.Get(), nullptr);
}

}  // namespace
