#include "game/farm/VehicleMovementController.h"

#include "game/core/GameController.h"
#include "game/core/StandInCalls.h"
#include "game/farm/IsoController.h"
#include "game/farm/ShippingDepotController.h"

void VehicleMovementController::Initialize() { StandInCalls::Record("VehicleMovementController.Initialize"); }

void VehicleMovementController::UpdateStayPoint() {
  if (!shippingStayPoint) return;
  auto& depot = *GameController::SharedInstance().isoController->shippingDepotController;
  shippingStayPoint->SetLocalPosition(depot.GetShippingStayPointForCurrentLevel());
}
