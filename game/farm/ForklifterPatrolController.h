#pragma once
// The forklift's driving: it speeds up towards its forklift's speed, moves along its own
// forward axis and turns to face the point it drives to.

#include <glm/gtc/quaternion.hpp>

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

class ForkLifter;

class ForklifterPatrolController : public engine::Component {
 public:
  static constexpr float kTurnFactor = 0.075f;

  void UpdateMovement();
  // The local rotation that faces the destination, pitch and roll kept.
  glm::quat GetRotation();

  engine::Handle<ForkLifter> forkLifter;
  float currentSpeed = 0.0f;
  float accelration = 1.5f;
};
