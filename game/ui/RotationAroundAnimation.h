#pragma once
// Spins its object steadily about one of its own axes.

#include <glm/vec3.hpp>

#include "engine/objects/Component.h"

class RotationAroundAnimation : public engine::Component {
 public:
  float speed = 10.0f;  // degrees per second
  bool invert = false;
  bool aroundX = true;
  bool aroundY = false;
  bool aroundZ = false;
  bool pingPong = false;  // kept for the scenes; it spins one way
  glm::vec3 direction{-1.0f, 0.0f, 0.0f};

 protected:
  void Start() override;
  void Update() override;
};
