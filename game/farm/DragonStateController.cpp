/*
 * Chooses which island dogs are visible and starts their behaviour handlers. Initialize has to run
 * first, since it fills the handler list and the catalogue that ManageDragonsByCost reads.
 * ManageDragonsByCost hides no dog itself, so dogs from an earlier choice stay visible unless
 * DeactivateDragons runs before it.
 */
#include "game/farm/DragonStateController.h"

#include <stdexcept>
#include <string>

#include "engine/core/Random.h"
#include "game/core/DatabaseManager.h"
#include "game/core/GameController.h"
#include "game/farm/DogHouseController.h"
#include "game/farm/DragonBehaviorHandler.h"

void DragonStateController::Initialize() {
  dragonBehaviourComp.clear();
  // An empty dog still takes a slot, so index ID - 1 means the same dog in both lists.
  for (const auto& dog : dragons)
    dragonBehaviourComp.emplace_back(dog ? dog->GetComponent<DragonBehaviorHandler>() : nullptr);
  dogsDict = GameController::SharedInstance().dogHouseController->dogsDict;
  DeactivateDragons();
}

void DragonStateController::ManageDragonsByCost() {
  totalDragonsOnScreen = 0;
  currentDragonInUse = DatabaseManager::GetInt("DogUseKey", 1);
  // IDs have to run from 1 to the size without gaps. With six dogs, 2, 4, 5 and 6 bought and 5 in
  // use, this shows 6, 4 and 2.
  for (int id = static_cast<int>(dogsDict.Size()); id >= 1 && totalDragonsOnScreen < maxDragonsToShow; --id) {
    const std::shared_ptr<DogData>* dog = dogsDict.Find(id);
    if (!dog || !*dog || !(*dog)->purchased || (*dog)->orderID == currentDragonInUse) continue;
    InitializeDragon(id - 1);
  }
  if (totalDragonsOnScreen == 0) InitializeDragon(0);
}

void DragonStateController::InitializeDragon(int index) {
  if (index < 0 || index >= static_cast<int>(dragons.size()) || !dragons[std::size_t(index)]) return;
  dragons[std::size_t(index)]->SetActive(true);
  DragonBehaviorHandler* handler =
      index < static_cast<int>(dragonBehaviourComp.size()) ? dragonBehaviourComp[std::size_t(index)].Get() : nullptr;
  if (!handler) handler = dragons[std::size_t(index)]->GetComponent<DragonBehaviorHandler>();
  if (handler) handler->Initialize();
  // Counted only past the checks above, so a dog missing from the island uses up none of the
  // places.
  totalDragonsOnScreen += 1;
}

void DragonStateController::DeactivateDragons() {
  totalDragonsOnScreen = 0;
  for (const auto& dog : dragons)
    if (dog) dog->SetActive(false);
}

int DragonStateController::GetNewDestinationIndex(int) {
  return engine::Random::Range(0, static_cast<int>(destinationPoints.size()));
}

glm::vec3 DragonStateController::GetDestination(int index) const {
  if (index < 0 || index >= static_cast<int>(destinationPoints.size()) || !destinationPoints[std::size_t(index)])
    throw std::out_of_range("DragonStateController.destinationPoints has no point " + std::to_string(index) +
                            " (it holds " + std::to_string(destinationPoints.size()) + ")");
  return destinationPoints[std::size_t(index)]->position();
}
