/*
 * Answers geometric queries on one collider by reading its volume through Shape(), which returns
 * the kept copy while the transform's stamp and the settings match, and otherwise has the virtual
 * WorldShape() build it. Enabling and disabling enter the collider in the physics world's list and
 * take it out.
 */
#include "engine/physics/Collider.h"

#include <glm/geometric.hpp>

#include "engine/objects/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

const ColliderShape& Collider::Shape() const {
  const Transform* t = transform();
  switch (volume_) {
    case Volume::Box:
      if (CacheHolds(t, static_cast<const BoxCollider*>(this)->ShapeSettings())) return shapeCache_.shape;
      break;
    case Volume::Sphere:
      if (CacheHolds(t, static_cast<const SphereCollider*>(this)->ShapeSettings())) return shapeCache_.shape;
      break;
    case Volume::Other:
      break;
  }
  return RebuildShape();
}

[[gnu::noinline]] const ColliderShape& Collider::RebuildShape() const {
  // Storing the result here as well gives Shape() something to return by reference, even when
  // WorldShape() did not go through CachedShape.
  ColliderShape shape = WorldShape();       // keeps it when it can
  if (!transform()) shapeCache_.stamp = 0;  // a volume built without a transform is never reused
  shapeCache_.shape = shape;
  return shapeCache_.shape;
}

Bounds Collider::bounds() const { return Shape().WorldBounds(); }

Rigidbody* Collider::attachedRigidbody() const {
  // A disabled body is passed over, so an enabled one further up can still own the collider.
  for (Transform* t = transform(); t; t = t->parent())
    for (auto& c : t->gameObject()->Components())
      if (auto* body = dynamic_cast<Rigidbody*>(c.get()); body && body->IsActiveAndEnabled()) return body;
  return nullptr;
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
  float len = glm::length(ray.direction);
  // The negated comparisons also turn away NaN.
  if (!IsActiveAndEnabled() || !(len > 0.0f) || !(maxDistance >= 0.0f)) return false;
  glm::vec3 dir = ray.direction / len;
  float distance = 0.0f;
  glm::vec3 normal{0.0f};
  // With a unit direction, distances are world units: direction (0,0,5) and limit 10 reach 10, not
  // 50. A miss leaves `hit` untouched.
  if (!RayEnter(Shape(), ray.origin, dir, distance, normal) || distance > maxDistance) return false;
  hit.point = ray.origin + dir * distance;
  hit.normal = normal;
  hit.distance = distance;
  hit.collider = const_cast<Collider*>(this);
  hit.rigidbody = attachedRigidbody();
  hit.gameObject = gameObject();
  hit.transform = transform();
  return true;
}

glm::vec3 Collider::ClosestPoint(const glm::vec3& position) const { return Shape().ClosestPoint(position); }

void Collider::OnEnable() { Physics::Add(this); }
void Collider::OnDisable() { Physics::Remove(this); }

}  // namespace engine
