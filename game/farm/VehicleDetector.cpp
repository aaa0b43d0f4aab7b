/*
 * Passes trigger enter, stay and exit on to the vehicle that owns the detector, with the other
 * collider's object as argument. Objects without the vehicle tag are dropped, and so is every
 * event once the owner's handle is empty.
 */
#include "game/farm/VehicleDetector.h"

#include "engine/objects/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/farm/BaseVehicleController.h"

namespace {

engine::GameObject* VehicleOf(engine::Collider* other) {
  if (!other) return nullptr;
  engine::GameObject* object = other->gameObject();
  // The tag is looked for on the collider's own object, not on its parents.
  return object && object->CompareTag(VehicleDetector::kVehicleTag) ? object : nullptr;
}

}  // namespace

void VehicleDetector::OnTriggerEnter(engine::Collider* other) {
  if (engine::GameObject* vehicle = VehicleOf(other))
    if (BaseVehicleController* self = vehicleController.Get()) self->OnVehicleEnter(vehicle);
}

void VehicleDetector::OnTriggerStay(engine::Collider* other) {
  if (engine::GameObject* vehicle = VehicleOf(other))
    if (BaseVehicleController* self = vehicleController.Get()) self->OnVehicleStay(vehicle);
}

void VehicleDetector::OnTriggerExit(engine::Collider* other) {
  if (engine::GameObject* vehicle = VehicleOf(other))
    if (BaseVehicleController* self = vehicleController.Get()) self->OnVehicleExit(vehicle);
}
