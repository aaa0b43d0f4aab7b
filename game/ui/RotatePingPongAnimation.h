#pragma once
// Turns its object back and forth about one axis round the angles it was made with.

#include <glm/vec3.hpp>

#include "engine/objects/Component.h"

class RotatePingPongAnimation : public engine::Component {
 public:
  glm::vec3 initialAngle{0.0f};
  bool aroundX = true;
  bool aroundY = false;
  bool aroundZ = false;
  float angle = 70.0f;
  float time = 4.0f;
  glm::vec3 direction{-1.0f, 0.0f, 0.0f};

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void SetAngles(const glm::vec3& angles);
  glm::vec3 angles_{0.0f};
};
