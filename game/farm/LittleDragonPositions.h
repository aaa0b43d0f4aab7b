#pragma once
// The farm dog's anchors, on the scene object "DragonTargetPositions". Walk areas are
// ordered outwards: index 0 is next to the cave door, and the way home steps down them.

#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/objects/Transform.h"

class LittleDragonPositions : public engine::Component {
 public:
  engine::Handle<engine::Transform> dragonCave;      // inside the cave
  engine::Handle<engine::Transform> caveFront;       // the first target of a new dog
  engine::Handle<engine::Transform> flyCenterPosition;
  engine::Handle<engine::Transform> caveDoorPosition;
  engine::Handle<engine::Transform> dragonChaseDelverCenterPosition;
  std::vector<engine::Handle<engine::Transform>> walkCenterPosition;
};
