#pragma once
// What a component is told when a rigid body's solid collider first touches another solid
// collider (Component::OnCollisionEnter). Fields describe the other side, as seen by the
// component receiving it; the pointers are valid during the call.

#include <glm/vec3.hpp>

namespace engine {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

struct Collision {
  Collider* collider = nullptr;      // the other collider
  Rigidbody* rigidbody = nullptr;    // the other collider's body, or null
  GameObject* gameObject = nullptr;  // the other collider's object
  Transform* transform = nullptr;    // the other collider's transform
  glm::vec3 relativeVelocity{0.0f};  // of the two bodies at the moment of contact
  glm::vec3 point{0.0f};             // roughly where they touch
  glm::vec3 normal{0.0f};            // unit, from the other collider towards the receiver's
};

}  // namespace engine
