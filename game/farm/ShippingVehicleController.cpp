/*
 * Loads the truck visibly during its stay: ResetState aims it at the shipping stay point with its
 * crates hidden, and DoStayStartAction starts a coroutine that shows them one by one.
 */
#include "game/farm/ShippingVehicleController.h"

#include <algorithm>

#include "game/farm/VehicleMovementController.h"

// The base reset runs first, so the stay point set here is the target that remains.
void ShippingVehicleController::ResetState() {
  BaseVehicleController::ResetState();
  if (VehicleMovementController* road = vehicleMovementController.Get())
    if (road->shippingStayPoint) targetPoint = road->shippingStayPoint->localPosition();
  if (engine::GameObject* crates = load.Get()) crates->SetActive(false);
}

void ShippingVehicleController::DoStayStartAction() { StartCoroutine(FillCrates()); }

// For a stay of 10 seconds and 5 crates the delay is 1.7 seconds, so the first crate shows at once
// and the last after 6.8.
engine::Routine ShippingVehicleController::FillCrates() {
  engine::GameObject* crates = load.Get();
  if (!crates) co_return;
  const int count = int(crates->transform()->ChildCount());
  if (count == 0) co_return;
  // The crates fill 85 % of the stay.
  const float delay = stayTime / float(count) * 0.85f;
  // Hidden before their parent is shown, or a full load would appear at once.
  for (int i = 0; i < count; ++i) crates->transform()->GetChild(i)->gameObject()->SetActive(false);
  crates->SetActive(true);
  for (int shown = 0; shown < count; ++shown) {
    // Looked up again after each wait, as the crates may have been destroyed meanwhile.
    engine::GameObject* still = load.Get();
    if (!still) co_return;
    still->transform()->GetChild(std::min(shown, count - 1))->gameObject()->SetActive(true);
    co_await engine::WaitForSeconds(delay);
  }
}
