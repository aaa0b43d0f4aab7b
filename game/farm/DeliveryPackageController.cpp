/*
 * Each delivery arms the next: CreatePackage draws a delay from the current level's row,
 * SpawnPackage waits it out, Deliver draws a reward and lists it, and CreatePackage runs again.
 * The wool level is read afresh at each step, so a level gained during a wait affects the reward
 * and the next delay. The live-ops multiplier is only stored here; the amounts handed to the
 * notification column don't include it.
 */
#include "game/farm/DeliveryPackageController.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/core/GameController.h"
#include "game/core/RoutineRunner.h"
#include "game/farm/IsoController.h"
#include "game/farm/IsoRef.h"
#include "game/farm/LevelRows.h"
#include "game/online/LiveOpsContoller.h"
#include "game/progression/LevelProgressionController.h"
#include "game/ui/NotificationController.h"

namespace {

template <class T>
void Require(const std::shared_ptr<T>& data) {
  // Throwing before the row is stored keeps null entries out of the tables filled through these
  // methods.
  if (!data) throw std::invalid_argument("a gift-package table row must not be null");
}

int WoolLevel() {
  GameController& gc = GameController::SharedInstance();
  return gc.levelProgressionController ? gc.levelProgressionController->woolLevel : 1;
}

constexpr int kMaxListed = 2;  // a third package is dropped

}  // namespace

DeliveryPackageController::~DeliveryPackageController() {
  // The event would otherwise keep a subscription to a destroyed object. The flag covers a
  // controller that never armed a package.
  if (subscribed) LiveOpsContoller::BoxRewardEvent.Unsubscribe(this, &DeliveryPackageController::BoxRewardChanged);
}

void DeliveryPackageController::SetDeliveryPackageData(std::shared_ptr<DeliveryPackageData> data) {
  Require(data);
  // The level is copied first because argument evaluation order is not fixed: data could be moved
  // from before its level was read.
  const int level = data->level;
  deliveryPackageData.Add(level, std::move(data));
}
void DeliveryPackageController::AddCommonDeliveryReward(std::shared_ptr<RewardData> data) {
  Require(data);
  commonDeliveryReward.push_back(std::move(data));
}
void DeliveryPackageController::AddEpicDeliveryReward(std::shared_ptr<RewardData> data) {
  Require(data);
  epicDeliveryReward.push_back(std::move(data));
}
void DeliveryPackageController::AddBuilderDeliveryReward(std::shared_ptr<RewardData> data) {
  Require(data);
  builderDeliveryReward.push_back(std::move(data));
}

std::shared_ptr<DeliveryPackageData> DeliveryPackageController::RowFor(int level) const {
  return level_rows::AtOrBelow(deliveryPackageData, level, "[DELIVERY PACKAGE]");
}

void DeliveryPackageController::BoxRewardChanged() {
  GameController& gc = GameController::SharedInstance();
  if (gc.liveOpsContoller) boxReward = gc.liveOpsContoller->currentMultiplier;
}

// A call doesn't cancel an earlier wait, so it must be made with none pending, or two delivery
// chains would run side by side. Once a row is found, the world's routine runner must exist.
void DeliveryPackageController::CreatePackage() {
  if (!subscribed) {
    LiveOpsContoller::BoxRewardEvent.Subscribe(this, &DeliveryPackageController::BoxRewardChanged);
    subscribed = true;
  }
  const std::shared_ptr<DeliveryPackageData> row = RowFor(WoolLevel());
  if (!row) {
    dueAt = -1.0;
    return;  // no table: no packages (the error is logged once)
  }
  // The row's intervals are in minutes: a draw of 3 gives a wait of 180 seconds.
  const float interval = engine::Random::Range(row->minimunInterval, row->maximumInterval) * 60.0f;
  GameController& gc = GameController::SharedInstance();
  RoutineRunner& runner = *gc.isoController->isoRef->routineRunner;
  dueAt = engine::Time::GameTime() + interval;
  runner.StartCoroutine(SpawnPackage(this, alive, interval));
}

double DeliveryPackageController::NextIn() const {
  // An overdue delivery reports 0, which keeps negative values for "none pending".
  return dueAt < 0.0 ? -1.0 : std::max(0.0, dueAt - engine::Time::GameTime());
}

// The world's runner holds this routine, so it can outlast the controller. The parameters are
// taken by value to live in the coroutine itself, and alive must be tested before self is touched.
engine::Routine DeliveryPackageController::SpawnPackage(DeliveryPackageController* self,
                                                        std::weak_ptr<const bool> alive, float interval) {
  co_await engine::WaitForSeconds(interval);
  if (alive.expired()) co_return;
  // Deliver clears dueAt and CreatePackage sets it, so the reverse order would erase the new due
  // time. A dropped package still leads to the next one.
  self->Deliver();
  self->CreatePackage();
}

bool DeliveryPackageController::DrawReward(Drawn& out) const {
  const int level = WoolLevel();
  const std::shared_ptr<DeliveryPackageData> row = RowFor(level);
  if (!row) return false;
  // Negative weights count as zero, and the weights needn't add up to 100 because the draw is
  // scaled to their total.
  const double common = std::max(0.0f, row->commonRewardPercentage);
  const double epic = std::max(0.0f, row->epicRewardPercentage);
  const double builder = std::max(0.0f, row->builderRewardPercentage);
  const double total = common + epic + builder;
  if (!(total > 0.0)) {
    level_rows::ReportMissing("[DELIVERY PACKAGE]", level, "no kind has any weight, no package");
    return false;
  }
  // r in [0, total): a kind of weight 0 is never chosen, not even at the top of the range.
  double r = engine::Random::Value() * total;
  if (r >= total) r = std::nextafter(total, 0.0);
  // The weights form adjoining bands. With 70, 20 and 10, an r of 85 is past cash and below 90, so
  // it picks golden wool. The strict comparison also skips a zero-weight cash band when r is 0.
  if (r < common) {
    out.type = RewardType::Cash;
    const int c = engine::Random::Range(0, 100);
    const RewardData* hit = level_rows::FirstAbove(commonDeliveryReward, c);
    GameController& gc = GameController::SharedInstance();
    const double farmValue = gc.levelProgressionController ? gc.levelProgressionController->farmValue : 0.0;
    // The row's quantity is a percentage of farm value: 5 on a farm worth 50,000 gives 2,500. With
    // no matching row the amount is 0 and the draw still counts as successful.
    out.amount = hit ? farmValue * hit->RewardQuantity / 100.0 : 0.0;
  } else if (r < common + epic) {
    out.type = RewardType::GoldenWool;
    const int c = engine::Random::Range(0, 100);
    const RewardData* hit = level_rows::FirstAbove(epicDeliveryReward, c);
    out.amount = hit ? hit->RewardQuantity : 0.0;
  } else {
    out.type = RewardType::builderOrbs;
    out.amount = level_rows::BuilderAt(builderDeliveryReward, level, "[DELIVERY GIFT BUILDER TABLE]");
  }
  return true;
}

void DeliveryPackageController::Deliver() {
  dueAt = -1.0;
  Drawn drawn;
  if (!DrawReward(drawn)) return;
  GameController& gc = GameController::SharedInstance();
  if (!gc.notificationController) {
    engine::Log::Error("A gift package arrived with no notification column; it is dropped");
    return;
  }
  NotificationController& bubbles = *gc.notificationController;
  // The count is taken before adding: with one listed the package joins it, with two the drawn
  // reward is discarded.
  if (bubbles.NotificationAddedCount(NotificationType::PackageNotification) >= kMaxListed) return;
  bubbles.CreatePackageDeliveryNotification(drawn.type, drawn.amount);
}
