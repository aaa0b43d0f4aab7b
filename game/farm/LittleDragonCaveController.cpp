/*
 * Decides which farm dog is out and replaces it on request. UseDragon records the choice; with no
 * dog out it leads to StartDragon, and with one out it sends that dog home. The dog calls
 * DragonBackToCave itself on arrival, which destroys it and runs StartDragon for the latest
 * selectedIndex.
 */
#include "game/farm/LittleDragonCaveController.h"

#include <span>

#include "engine/objects/Engine.h"
#include "engine/objects/SceneManager.h"
#include "game/core/DatabaseManager.h"
#include "game/core/GameController.h"
#include "game/core/Utility.h"
#include "game/farm/LittleDragonController.h"

void LittleDragonCaveController::Initialize() { selectedIndex = DatabaseManager::GetInt("DogUseKey", 1); }

void LittleDragonCaveController::UseDragon(int order) {
  selectedIndex = order;
  // A first start already waits: it brings out whichever dog is chosen when it runs, so a
  // second choice inside the delay must not start a second dog.
  if (startPending) return;
  LittleDragonController* out = activeDragonController.Get();
  if (!out) {
    if (GameController::SharedInstance().IsTutorialMode) {
      StartDragon();
      return;
    }
    startPending = true;
    Invoke(
        [this] {
          startPending = false;
          StartDragon();
        },
        kFirstStartDelay);
    return;
  }
  // The flag keeps a choice made while the dog is still coming out, as the dog reads it at the
  // cave front. A dog already going home has canChangeDragon false, so a further choice only
  // alters selectedIndex.
  requestToChangeDragon = true;
  if (out->canChangeDragon) out->BackToCaveFront();
}

void LittleDragonCaveController::StartDragon() {
  LittleDragonController* dog = GetDragonObject(selectedIndex);
  activeDragonController = dog;
  activeOrder = selectedIndex;
  if (dog) dog->Initialize();
}

LittleDragonController* LittleDragonCaveController::GetDragonObject(int order) {
  // Orders count from 1 and the list from 0, so order 2 takes dragonTemplates[1].
  const std::string& path = Utility::GetObjectForLevel(std::span<const std::string>(dragonTemplates), order - 1);
  engine::GameObject* object = engine::Templates::Instantiate(path, dragonContainer.Get());
  dragonObject = object;
  return object ? object->GetComponent<LittleDragonController>() : nullptr;
}

void LittleDragonCaveController::DragonBackToCave() {
  // Cleared before the new dog starts, or that dog would turn home on reaching the cave front.
  requestToChangeDragon = false;
  if (engine::GameObject* old = dragonObject.Get()) engine::Destroy(old);
  dragonObject = nullptr;
  activeDragonController = nullptr;
  StartDragon();
}

engine::Transform* LittleDragonCaveController::StartChasingDelverInTutorial() {
  LittleDragonController* dog = activeDragonController.Get();
  if (!dog) return nullptr;
  dog->StartChasingDelverinTutorial();
  return dog->transform();
}

int LittleDragonCaveController::FarmDogCount() const {
  engine::Transform* container = dragonContainer.Get();
  if (!container) return 0;
  int count = 0;
  for (std::size_t i = 0; i < container->ChildCount(); ++i) {
    engine::Transform* child = container->GetChild(i);
    // Just after a swap the old dog can still be listed beside the new one; skipping the pending
    // one gives 1.
    if (!child || child->gameObject()->IsDestroyPending()) continue;
    if (child->gameObject()->GetComponent<LittleDragonController>()) ++count;
  }
  return count;
}
