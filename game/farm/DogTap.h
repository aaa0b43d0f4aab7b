#pragma once
// The tap handler on the herding dog: a tap stops it and barks.

#include <glm/vec3.hpp>

#include "engine/objects/Object.h"
#include "game/ui/GenericIsoEventHandler.h"

class DogController;

class DogTap : public GenericIsoEventHandler {
 public:
  void OnPress(const glm::vec3& hitPoint) override;

  engine::Handle<DogController> dogController;
};
