#pragma once
// Base of the box and sphere colliders: a volume on a game object that ray casts hit,
// that stops rigid bodies (solid) or reports what enters it (trigger). The volume follows
// the object's transform; `center` is in the object's local space. A collider belongs to
// the rigid body on its object or the nearest ancestor, like the parts of one vehicle.

#include <glm/vec3.hpp>

#include "engine/objects/Component.h"
#include "engine/core/Bounds.h"
#include "engine/physics/ColliderShape.h"
#include "engine/render/Camera.h"

namespace engine {

class Rigidbody;
struct RaycastHit;

class Collider : public Component {
 public:
  bool isTrigger = false;
  glm::vec3 center{0.0f};
  // Sliding friction against other colliders (the two values are averaged); no bounce.
  float friction = 0.6f;

  // World-space axis-aligned bounds of the volume.
  Bounds bounds() const;
  // The body this collider moves with: on its object or the nearest ancestor, or null.
  Rigidbody* attachedRigidbody() const;
  // This collider alone; a ray starting inside does not hit it.
  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;
  // The point of the volume nearest to `position` (itself when inside).
  glm::vec3 ClosestPoint(const glm::vec3& position) const;

  // The volume in world space, built from the transform now.
  virtual ColliderShape WorldShape() const = 0;

 protected:
  Collider() = default;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
