#pragma once
// A body that moves its object in the fixed step: velocity, gravity, forces, and the solid
// colliders in its way. Contacts stop it without bounce (the speed into the surface is
// dropped, friction slows the sliding); bodies do not spin, so contacts never turn them.
// Kinematic bodies ignore velocity and forces and go only where MovePosition sends them.

#include <optional>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/objects/Component.h"

namespace engine {

enum class ForceMode {
  Force,           // mass-scaled, over the next step
  Acceleration,    // over the next step, mass ignored
  Impulse,         // mass-scaled, at once
  VelocityChange,  // at once, mass ignored
};

class Rigidbody : public Component {
 public:
  float mass = 1.0f;
  float drag = 0.0f;  // linear damping per second
  bool useGravity = true;
  bool isKinematic = false;
  // Kept for the game's set-up; with no angular motion simulated nothing turns a body.
  bool freezeRotation = false;
  glm::vec3 velocity{0.0f};

  void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
  // Moves the body there in the next physics step (through anything in the way).
  void MovePosition(const glm::vec3& position);
  void MoveRotation(const glm::quat& rotation);

  glm::vec3 position() const;
  glm::quat rotation() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Physics;
  glm::vec3 pendingForce_{0.0f};  // accelerations (force / mass) for the next step
  std::optional<glm::vec3> pendingPosition_;
  std::optional<glm::quat> pendingRotation_;
};

}  // namespace engine
