/*
 * Makes one vehicle from the template and passes the frame update on to it. LoadTutorialVehicle
 * leaves the runner paused, so StartVehicle has to follow before anything moves. Update then needs
 * both vehicleInScene and an active vehicle.
 */
#include "game/farm/TutorialVehicleMovementController.h"

#include "engine/core/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/SceneManager.h"
#include "game/farm/BaseVehicleController.h"

void TutorialVehicleMovementController::LoadTutorialVehicle() {
  pauseVehicle = true;
  engine::GameObject* object = engine::Templates::Instantiate(vehicleTemplate, vehiclesContainer.Get());
  BaseVehicleController* vehicle = object ? object->GetComponent<BaseVehicleController>() : nullptr;
  if (!vehicle) {
    engine::Log::Errorf("the tutorial vehicle template \"{}\" gives no vehicle", vehicleTemplate);
    return;
  }
  // Set before ResetState, because the tutorial vehicle reads its start point through this pointer
  // there.
  vehicle->tutorialVehicleMovementController = this;
  vehicle->Init(1);
  vehicle->ResetState();
  if (engine::Transform* start = startPoint.Get()) object->transform()->SetPosition(start->position());
  // The stay is handed over as a local position, while the start above is a world position.
  if (engine::Transform* stay = shippingStayPoint.Get()) vehicle->targetPoint = stay->localPosition();
  object->SetActive(true);
  vehicleObject = vehicle;
  vehicleInScene = true;
}

void TutorialVehicleMovementController::RemoveVehicleFromScene(BaseVehicleController& vehicle) {
  vehicle.gameObject()->SetActive(false);
  // Another vehicle is hidden as well, but only the runner's own one ends the updates.
  if (vehicleObject.Get() == &vehicle) vehicleInScene = false;
}

void TutorialVehicleMovementController::Update() {
  if (pauseVehicle || !vehicleInScene) return;
  BaseVehicleController* vehicle = vehicleObject.Get();
  if (!vehicle || !vehicle->gameObject()->activeInHierarchy()) return;
  vehicle->UpdateMovement();
}
