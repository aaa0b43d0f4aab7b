/*
 * Keeps a hidden truck per owned vehicle and releases them in turn, together with vans made on
 * demand. vehiclesQueue holds the trucks by id for good, also while they drive; vehiclesInScene
 * lists what is on the road now. Initialize fills the queue from the depot's fleet, and only then
 * does each physics step drop finished vehicles, move the active ones and see whether the next
 * truck is due. Removal and Reset are only marked when asked for and carried out in that step.
 */
#include "game/farm/VehicleMovementController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/objects/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/SceneManager.h"
#include "game/core/EventManager.h"
#include "game/core/GameController.h"
#include "game/farm/BaseVehicleController.h"
#include "game/farm/DeliveryVehicleController.h"
#include "game/farm/IsoController.h"
#include "game/farm/ShippingDepotController.h"
#include "game/farm/ShippingVehicleController.h"
#include "game/farm/VehicleModel.h"
#include "game/online/NewsVehicleController.h"

namespace {

float Now() { return float(engine::Time::GameTime()); }

}  // namespace

void VehicleMovementController::OnEnable() {
  EventManager::UpdateVehicle.Subscribe(this, &VehicleMovementController::Event_UpdateVehicle);
}

void VehicleMovementController::OnDisable() {
  EventManager::UpdateVehicle.Unsubscribe(this, &VehicleMovementController::Event_UpdateVehicle);
}

void VehicleMovementController::Initialize() {
  // A second call would clear the lists while their vehicles still exist; ResetSerialized lowers
  // the flag first to get past this.
  if (started_) return;
  started_ = true;
  vehiclesQueue.clear();
  vehiclesInScene.clear();
  shippingDepotController = GameController::SharedInstance().isoController->shippingDepotController.Get();
  LoadVehicles();
}

void VehicleMovementController::LoadVehicles() {
  if (!shippingDepotController) return;
  const auto& fleet = shippingDepotController->VehicleDict();
  for (std::size_t i = 0; i < fleet.Size(); ++i) {
    const auto& [id, vehicle] = fleet.EntryAt(i);
    AddVehicle(id, vehicle->level);
  }
}

BaseVehicleController* VehicleMovementController::MakeVehicle(const std::string& path, int level) {
  engine::GameObject* object = engine::Templates::Instantiate(path, vehiclesContainer.Get());
  if (!object) {
    engine::Log::Errorf("the road vehicle template \"{}\" is not registered", path);
    return nullptr;
  }
  auto* vehicle = object->GetComponent<BaseVehicleController>();
  if (!vehicle) {
    engine::Log::Errorf("the road vehicle template \"{}\" has no vehicle", path);
    engine::Destroy(object);
    return nullptr;
  }
  // Hidden before Init, so the vehicle stays out of sight until AddVehicleToScene switches it on.
  object->SetActive(false);
  vehicle->Init(level);
  return vehicle;
}

void VehicleMovementController::AddVehicle(int vehicleId, int level) {
  if (vehicleTemplates.empty()) return;
  // Levels outside the list use the nearest template: with five templates, level 0 takes index 0
  // and level 9 takes index 4. The empty list is ruled out above because the clamp needs an upper
  // bound of at least 0.
  const auto index = std::size_t(std::clamp(level - 1, 0, int(vehicleTemplates.size()) - 1));
  auto* truck = dynamic_cast<ShippingVehicleController*>(MakeVehicle(vehicleTemplates[index], level));
  if (!truck) return;
  vehiclesQueue[vehicleId] = truck;
  // Worked out after the insert, so the size is at least 1. One truck gives 90 s, five give 18 s,
  // and eight would give 11.25 s but are held at 12 s.
  currentVehicleDelay = std::max(kLongestDelay / float(vehiclesQueue.size()), kShortestDelay);
}

bool VehicleMovementController::OnRoad(const BaseVehicleController* vehicle) const {
  // Membership in the list decides, not visibility: a hidden truck counts as on the road until the
  // next step drops it.
  return vehicle && std::any_of(vehiclesInScene.begin(), vehiclesInScene.end(),
                                [vehicle](const auto& on) { return on.Get() == vehicle; });
}

void VehicleMovementController::UpgradeVehicle(int vehicleId, int level) {
  auto it = vehiclesQueue.find(vehicleId);
  if (it != vehiclesQueue.end()) {
    if (ShippingVehicleController* old = it->second.Get()) {
      // A truck on its run finishes it and goes after; one off the road goes at once.
      if (OnRoad(old) && old->gameObject()->activeSelf())
        old->DestroyOnDisable = true;
      else
        engine::Destroy(old->gameObject());
    }
    // The old truck loses its queue entry but stays in vehiclesInScene while it finishes. Its
    // replacement is a different object, so OnRoad does not hold it back.
    vehiclesQueue.erase(it);
  }
  AddVehicle(vehicleId, level);
}

void VehicleMovementController::Event_UpdateVehicle(int vehicleId) {
  // Before the start there is nothing to update; Initialize reads the fleet's levels itself.
  if (!started_ || !shippingDepotController) return;
  const auto vehicle = shippingDepotController->GetVehicleModelForIndex(vehicleId);
  if (!vehicle) return;
  if (vehiclesQueue.count(vehicleId))
    UpgradeVehicle(vehicleId, vehicle->level);
  else
    AddVehicle(vehicleId, vehicle->level);
}

void VehicleMovementController::UpdateStayPoint() {
  if (!shippingStayPoint) return;
  auto& depot = *GameController::SharedInstance().isoController->shippingDepotController;
  shippingStayPoint->SetLocalPosition(depot.GetShippingStayPointForCurrentLevel());
}

void VehicleMovementController::AddVehicleToScene(int vehicleIndex) {
  auto it = vehiclesQueue.find(vehicleIndex);
  if (it != vehiclesQueue.end())
    if (ShippingVehicleController* truck = it->second.Get()) AddVehicleToScene(*truck);
}

void VehicleMovementController::AddVehicleToScene(BaseVehicleController& vehicle) {
  // Reset while still hidden, so the vehicle does not appear where its last run ended.
  vehicle.ResetState();
  vehicle.gameObject()->SetActive(true);
  vehiclesInScene.push_back(&vehicle);
  vehicleObject = &vehicle;
}

void VehicleMovementController::RemoveVehicleFromScene(BaseVehicleController& vehicle) {
  vehicle.gameObject()->SetActive(false);
  // Only marked here, so the list is not changed while UpdateVehicles may be walking through it.
  vehicleObjectToRemove = &vehicle;
}

void VehicleMovementController::ResetSerialized() {
  if (updateVehicle) StopCoroutine(updateVehicle);
  updateVehicle = {};
  // Every truck goes, on the road or queued, so the rebuild leaves no strays behind.
  for (auto& vehicle : vehiclesInScene)
    if (BaseVehicleController* v = vehicle.Get()) engine::Destroy(v->gameObject());
  for (auto& [id, truck] : vehiclesQueue)
    if (ShippingVehicleController* t = truck.Get()) engine::Destroy(t->gameObject());
  vehiclesInScene.clear();
  vehiclesQueue.clear();
  // Without this Initialize would return at once and the road would stay empty.
  started_ = false;
  Initialize();
}

void VehicleMovementController::AddDeliveryVehicle(RewardType rewardType, double rewardquantity) {
  auto* van = dynamic_cast<DeliveryVehicleController*>(MakeVehicle(deliveryVehicleTemplate, 1));
  if (!van) return;
  van->UpdateRewardData(rewardType, rewardquantity);
  // A van also restarts the spacing, so the next truck waits the full delay behind it. The news
  // van does the same.
  lastTimeVehicleAdded = Now();
  AddVehicleToScene(*van);
}

void VehicleMovementController::AddNewsVehicle(int nId) {
  auto* van = dynamic_cast<NewsVehicleController*>(MakeVehicle(newsVehicleTemplate, 1));
  if (!van) return;
  van->UpdateNewsData(nId);
  lastTimeVehicleAdded = Now();
  AddVehicleToScene(*van);
}

void VehicleMovementController::FixedUpdate() {
  if (started_) UpdateVehicles();
}

void VehicleMovementController::UpdateVehicles() {
  if (BaseVehicleController* leaving = vehicleObjectToRemove.Get()) {
    vehiclesInScene.erase(std::remove_if(vehiclesInScene.begin(), vehiclesInScene.end(),
                                         [leaving](const auto& on) { return on.Get() == leaving; }),
                          vehiclesInScene.end());
  }
  vehicleObjectToRemove = nullptr;
  // Vehicles destroyed elsewhere leave the list too.
  std::erase_if(vehiclesInScene, [](const auto& on) { return !on.Get(); });
  // Goes by index and reads the size anew, so a vehicle added during a movement step does not
  // break the loop.
  for (std::size_t i = 0; i < vehiclesInScene.size(); ++i)
    if (BaseVehicleController* vehicle = vehiclesInScene[i].Get())
      if (vehicle->gameObject()->activeSelf()) vehicle->UpdateMovement();
  UpdateStackLogic();
  // The rebuild comes last, after the loop over the vehicles it destroys. The flag is lowered
  // first, so one request gives one rebuild.
  if (resetOnEnd) {
    resetOnEnd = false;
    ResetSerialized();
  }
}

// The next id held after the current one, back to the lowest after the highest: fleets may
// have gaps in their ids, and every truck still gets its turn in ascending id order.
void VehicleMovementController::AdvanceIndex() {
  if (vehiclesQueue.empty()) {
    lastIndexVehicleAdded = 1;
    return;
  }
  // With ids 1, 2 and 5, the turn goes from 2 to 5 and from 5 back to 1.
  auto next = vehiclesQueue.upper_bound(lastIndexVehicleAdded);
  lastIndexVehicleAdded = next == vehiclesQueue.end() ? vehiclesQueue.begin()->first : next->first;
}

void VehicleMovementController::UpdateStackLogic() {
  if (Now() - lastTimeVehicleAdded <= currentVehicleDelay) return;
  auto it = vehiclesQueue.find(lastIndexVehicleAdded);
  // An id without a truck passes the turn on without restarting the spacing, so the next id is
  // tried in the very next step.
  if (it == vehiclesQueue.end() || !it->second.Get()) {
    AdvanceIndex();
    return;
  }
  ShippingVehicleController* truck = it->second.Get();
  // A truck still on its previous run holds the turn until its next chance.
  if (!OnRoad(truck)) {
    AddVehicleToScene(*truck);
    AdvanceIndex();
  }
  // Restarted even when the truck was still on the road, so its next chance comes after a whole
  // delay.
  lastTimeVehicleAdded = Now();
}
