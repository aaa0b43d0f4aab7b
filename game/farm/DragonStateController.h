#pragma once
// The island's dogs: when the player goes to the base-building island, up to three of the
// dogs bought, other than the dog in use, are shown there and roam between fixed points.
// A component on the island, kept by the island controller.

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/objects/Component.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Object.h"
#include "engine/objects/Transform.h"
#include "game/core/DogData.h"
#include "game/core/OrderedMap.h"

class DragonBehaviorHandler;

class DragonStateController : public engine::Component {
 public:
  using Catalogue = OrderedMap<int, std::shared_ptr<DogData>>;

  // Takes each island dog's handler and the dog house's catalogue, then hides every dog.
  void Initialize();
  // Picks the dogs to show (highest IDs first, owned, not the dog in use; the dog with ID 1
  // when none) and starts them.
  void ManageDragonsByCost();
  // Shows the island dog at index (ID - 1) and starts it; an index beyond the list is skipped.
  void InitializeDragon(int index);
  void DeactivateDragons();
  // A random index of the destination points (the last one is not avoided).
  int GetNewDestinationIndex(int lastDestination);
  // The world position of that point; throws std::out_of_range naming the list for a bad index.
  glm::vec3 GetDestination(int index) const;

  std::vector<engine::Handle<engine::GameObject>> dragons;  // by dog ID - 1
  std::vector<engine::Handle<engine::Transform>> destinationPoints;
  std::vector<engine::Handle<DragonBehaviorHandler>> dragonBehaviourComp;
  Catalogue dogsDict;
  int maxDragonsToShow = 3;
  int totalDragonsOnScreen = 0;
  int currentDragonInUse = -1;
};
