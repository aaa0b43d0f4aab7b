/*
 * Passes a press on to the vehicle, wherever it landed, while that vehicle exists.
 */
#include "game/farm/VehicleTapSound.h"

#include "game/farm/BaseVehicleController.h"

void VehicleTapSound::OnPress(const glm::vec3&) {
  if (BaseVehicleController* vehicle = vehicleController.Get()) {
    vehicle->PlayHornSound();
    vehicle->PunchVehicle();
  }
}
