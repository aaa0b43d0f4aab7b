/*
 * Collects what the game asks of a body between physics steps: forces either change velocity at
 * once or add up as accelerations, and position or rotation requests wait for the next step.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/objects/Transform.h"
#include "engine/physics/Physics.h"

namespace engine {

namespace {
// A zero or negative mass would give infinite speeds; such a body counts as very light.
float SafeMass(float mass) { return std::max(mass, 1e-4f); }
}  // namespace

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
  if (isKinematic) return;
  switch (mode) {
    // Divided by mass here, so the sum holds accelerations: a force of 10 on mass 2 adds 5, and a
    // later mass change does not rescale it.
    case ForceMode::Force: pendingForce_ += force / SafeMass(mass); break;
    case ForceMode::Acceleration: pendingForce_ += force; break;
    case ForceMode::Impulse: velocity += force / SafeMass(mass); break;
    case ForceMode::VelocityChange: velocity += force; break;
  }
}

void Rigidbody::MovePosition(const glm::vec3& p) { pendingPosition_ = p; }
void Rigidbody::MoveRotation(const glm::quat& q) { pendingRotation_ = q; }

glm::vec3 Rigidbody::position() const { return transform() ? transform()->position() : glm::vec3(0.0f); }
glm::quat Rigidbody::rotation() const { return transform() ? transform()->rotation() : glm::quat(1, 0, 0, 0); }

void Rigidbody::OnEnable() { Physics::Add(this); }

void Rigidbody::OnDisable() {
  // Dropped so that old requests do not act when the body is enabled again; velocity stays.
  pendingForce_ = glm::vec3(0.0f);
  pendingPosition_.reset();
  pendingRotation_.reset();
  Physics::Remove(this);
}

}  // namespace engine
