#pragma once
// Moves its object back and forth along one axis round where it was made, without end.

#include <glm/vec3.hpp>

#include "engine/objects/Component.h"

class PositionAnimation : public engine::Component {
 public:
  glm::vec3 initialPosition{0.0f};
  bool onXaxis = true;
  bool onYaxis = false;
  bool onZaxis = false;
  float distance = 5.0f;
  float time = 4.0f;
  glm::vec3 direction{-1.0f, 0.0f, 0.0f};

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
};
