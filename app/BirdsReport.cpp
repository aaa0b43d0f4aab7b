#include "app/GameReport.h"

#include "game/core/GameController.h"
#include "game/core/RewardType.h"
#include "game/farm/DeliveryPackageController.h"
#include "game/farm/DroneIsoController.h"
#include "game/farm/DroneType.h"
#include "game/farm/IsoController.h"
#include "game/ui/NotificationController.h"
#include "game/ui/NotificationType.h"

namespace app {

namespace {

// The bird kinds as the farm names its birds (and the script taps them).
const char* KindName(DroneType kind) { return kind == DroneType::EliteDrone ? "Eagle" : "Stork"; }

}  // namespace

void AppendBirdAndPackageFigures(nlohmann::ordered_json& report) {
  if (!GameLoaded()) return;
  GameController& gc = GameController::SharedInstance();

  // "birds": hits since the game began, birds in the air, and every gift that landed this
  // run with what it credited.
  auto birds = nlohmann::ordered_json::object();
  const DroneIsoController* spawner = gc.isoController->droneIsoController.Get();
  auto gifts = nlohmann::ordered_json::array();
  if (spawner)
    for (const auto& gift : spawner->creditedGifts)
      gifts.push_back({{"kind", KindName(gift.kind)}, {"type", ToString(gift.type)}, {"amount", gift.amount}});
  birds["hits"] = spawner ? spawner->droneHitCount : 0;
  birds["flying"] = spawner ? spawner->FlyingCount() : 0;
  birds["gifts"] = gifts;
  report["birds"] = birds;

  // "packages": bubbles listed, seconds to the pending delivery (null when none is armed),
  // and every package collected this run as credited.
  auto packages = nlohmann::ordered_json::object();
  const NotificationController* bubbles = gc.notificationController.Get();
  const DeliveryPackageController* deliveries = gc.deliveryPackageController.Get();
  packages["listed"] = bubbles ? bubbles->NotificationAddedCount(NotificationType::PackageNotification) : 0;
  const double nextIn = deliveries ? deliveries->NextIn() : -1.0;
  packages["nextIn"] = nextIn < 0.0 ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(RoundedSeconds(nextIn));
  auto collected = nlohmann::ordered_json::array();
  if (deliveries)
    for (const auto& package : deliveries->collected)
      collected.push_back({{"type", ToString(package.type)}, {"amount", package.amount}});
  packages["collected"] = collected;
  report["packages"] = packages;
}

}  // namespace app
