#include "engine/physics/Collider.h"

#include <glm/geometric.hpp>

#include "engine/objects/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Bounds Collider::bounds() const { return WorldShape().WorldBounds(); }

Rigidbody* Collider::attachedRigidbody() const {
  for (Transform* t = transform(); t; t = t->parent())
    for (auto& c : t->gameObject()->Components())
      if (auto* body = dynamic_cast<Rigidbody*>(c.get()); body && body->IsActiveAndEnabled()) return body;
  return nullptr;
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
  float len = glm::length(ray.direction);
  if (!IsActiveAndEnabled() || !(len > 0.0f) || !(maxDistance >= 0.0f)) return false;
  glm::vec3 dir = ray.direction / len;
  float distance = 0.0f;
  glm::vec3 normal{0.0f};
  if (!RayEnter(WorldShape(), ray.origin, dir, distance, normal) || distance > maxDistance) return false;
  hit.point = ray.origin + dir * distance;
  hit.normal = normal;
  hit.distance = distance;
  hit.collider = const_cast<Collider*>(this);
  hit.rigidbody = attachedRigidbody();
  hit.gameObject = gameObject();
  hit.transform = transform();
  return true;
}

glm::vec3 Collider::ClosestPoint(const glm::vec3& position) const { return WorldShape().ClosestPoint(position); }

void Collider::OnEnable() { Physics::Add(this); }
void Collider::OnDisable() { Physics::Remove(this); }

}  // namespace engine
