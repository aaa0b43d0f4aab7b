#pragma once
// The physics world: ray casts against the enabled colliders, and the fixed step that
// moves rigid bodies and reports triggers and collisions.
//
// The step plugs into the frame's physics stage (after FixedUpdate), installed when the
// first collider or body is enabled and again after an engine reset. Per step:
//   1. MovePosition / MoveRotation requests are applied (kinematic or not);
//   2. each non-kinematic body takes gravity, forces and drag, then moves in sub-steps of
//      at most half its smallest collider half-size, vertical part first, and is pushed
//      out of every solid collider it enters (oriented boxes by separating axes);
//   3. trigger pairs are found and OnTriggerExit, OnTriggerEnter, OnTriggerStay sent, in
//      that order, then OnCollisionEnter for contacts that are new this step.
// A trigger pair needs a rigid body on at least one side (a collider belongs to the body
// on its object or an ancestor); two colliders of one body never pair. A pair that ends
// because a collider is disabled or destroyed gets its exit at once. Bodies are pushed by
// what they run into but push nothing themselves: there is no exchange of momentum.

#include <limits>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/physics/Collision.h"
#include "engine/render/Camera.h"

namespace engine {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

// Whether a query hits trigger colliders; UseGlobal follows Physics::queriesHitTriggers.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

struct RaycastHit {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};  // of the surface hit, unit
  float distance = 0.0f;   // from the ray's origin
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;    // the collider's body, or null
  GameObject* gameObject = nullptr;  // the collider's object
  Transform* transform = nullptr;    // the collider's transform
};

class Physics {
 public:
  static constexpr int kAllLayers = ~0;
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  static inline glm::vec3 gravity{0.0f, -9.81f, 0.0f};
  static inline bool queriesHitTriggers = true;

  // The nearest collider along the ray within maxDistance whose object's layer is in
  // layerMask (bit 1 << layer). Rays starting inside a collider do not hit it.
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity, int layerMask = kAllLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = kInfinity, int layerMask = kAllLayers,
                                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Every collider along the ray, nearest first.
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                            int layerMask = kAllLayers,
                                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // One physics step of `seconds`; the frame loop runs it in every fixed step.
  static void Simulate(float seconds);

  // The enabled colliders, in the order they were enabled.
  static const std::vector<Collider*>& Colliders();

 private:
  friend class Collider;
  friend class Rigidbody;
  struct Step;

  static void Add(Collider* collider);
  static void Remove(Collider* collider);
  static void Add(Rigidbody* body);
  static void Remove(Rigidbody* body);
  static void EnsureInstalled();

  enum class TriggerMessage { Enter, Stay, Exit };
  static void SendTrigger(TriggerMessage message, Collider* a, Collider* b);
  static void SendCollision(Collider* receiver, const Collision& collision);
};

}  // namespace engine
