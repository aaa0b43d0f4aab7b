#pragma once
// A warning icon that rocks about its up axis to draw the eye: from the rotation it had at
// creation to 60 degrees beyond and back, without end, restarting from the rest rotation
// each time it is enabled.

#include <glm/vec3.hpp>

#include "engine/objects/Component.h"

class WarningController : public engine::Component {
 public:
  // The local rotation (Euler degrees) taken at creation.
  glm::vec3 initialAngle{0.0f};

  static constexpr float kSwingDegrees = 60.0f;
  static constexpr float kSwingSeconds = 1.0f;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
};
