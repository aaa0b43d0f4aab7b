#pragma once
// Turns its object every frame by Euler angles per second, in its own space.

#include <glm/vec3.hpp>

#include "engine/objects/Component.h"

class Rotate : public engine::Component {
 public:
  float rotationSpeed = 5.0f;
  glm::vec3 rotationAxis{0.0f, 1.0f, 0.0f};

 protected:
  void Update() override;
};
