#pragma once
// Measures the herding dog's speed from how far it moved in the last frame. A frame of no
// time keeps the last speed.

#include <glm/vec3.hpp>

#include "engine/objects/Component.h"

class DogSpeedCalculator : public engine::Component {
 public:
  // One frame's measure (Update passes the frame time).
  void Measure(float deltaTime);

  float currentSpeed = 0.0f;
  float distance = 0.0f;
  glm::vec3 lastFramePosition{0.0f};
  glm::vec3 currentFramePosition{0.0f};

 protected:
  void Start() override;
  void Update() override;
};
