/*
 * Drives by heading: a call settles the speed, moves the transform along its present forward axis
 * and only then turns it, so the path curves towards the destination.
 */
#include "game/farm/ForklifterPatrolController.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/Time.h"
#include "engine/math/Rotation.h"
#include "engine/objects/Transform.h"
#include "game/farm/ForkLifter.h"

void ForklifterPatrolController::UpdateMovement() {
  ForkLifter* lifter = forkLifter.Get();
  if (!lifter) return;
  const float dt = engine::Time::DeltaTime();
  const float target = lifter->Speed();
  // Speeding up covers a share of the gap: from 0 towards 2 with a 0.02 second frame, the share is
  // 0.03 and the speed becomes 0.06. The cap of 1 prevents overshoot, and a lower target is taken
  // at once.
  if (currentSpeed < target)
    currentSpeed += (target - currentSpeed) * std::min(dt * accelration, 1.0f);
  else
    currentSpeed = target;
  engine::Transform* t = transform();
  const glm::vec3 forward = t->localRotation() * glm::vec3(0.0f, 0.0f, 1.0f);
  t->SetLocalPosition(t->localPosition() + forward * currentSpeed * dt);
  // The turn's share grows with speed, 0.15 at speed 2, so a standing forklift does not turn.
  t->SetLocalRotation(engine::Rotation::Slerp(t->localRotation(), GetRotation(), currentSpeed * kTurnFactor));
}

glm::quat ForklifterPatrolController::GetRotation() {
  engine::Transform* t = transform();
  ForkLifter* lifter = forkLifter.Get();
  if (!lifter) return t->localRotation();
  const glm::vec3 to = lifter->DestinationPoint() - t->localPosition();
  // Straight above or below the destination there is no direction to face.
  if (to.x == 0.0f && to.z == 0.0f) return t->localRotation();
  const glm::vec3 euler = engine::Rotation::ToEuler(t->localRotation());
  const float yaw = glm::degrees(std::atan2(to.x, to.z));
  return engine::Rotation::Euler(euler.x, yaw, euler.z);
}
