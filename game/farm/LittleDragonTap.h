#pragma once
// The tap handler on the farm dog: a tap goes to its controller.

#include <glm/vec3.hpp>

#include "engine/objects/Object.h"
#include "game/ui/GenericIsoEventHandler.h"

class LittleDragonController;

class LittleDragonTap : public GenericIsoEventHandler {
 public:
  void OnPress(const glm::vec3& hitPoint) override;

  engine::Handle<LittleDragonController> littleDragonController;
};
