/*
 * Shows a part's shipments one after another on a routine, and hides them all in one go.
 */
#include "game/farm/TrainJoints.h"

void TrainJoints::StartLoading(float startDelay) {
  if (!shipments.empty()) StartCoroutine(FillingRoutine(startDelay));
}

void TrainJoints::DisableAllShipments() {
  for (auto& shipment : shipments)
    if (engine::GameObject* s = shipment.Get()) s->SetActive(false);
}

engine::Routine TrainJoints::FillingRoutine(float startDelay) {
  co_await engine::WaitForSeconds(startDelay);
  for (std::size_t i = 0; i < shipments.size(); ++i) {
    if (engine::GameObject* s = shipments[i].Get()) s->SetActive(true);
    // No wait follows the last one, so five shipments take 1.2 seconds after the delay.
    if (i + 1 < shipments.size()) co_await engine::WaitForSeconds(kShipmentInterval);
  }
}
