/*
 * Builds a box's world volume from its local centre and size. The builder passed to CachedShape
 * runs only when the kept shape no longer holds, and gets null when there is no transform.
 */
#include "engine/physics/BoxCollider.h"

#include <glm/common.hpp>

#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/render/Shape.h"

namespace engine {

ColliderShape BoxCollider::WorldShape() const {
  return CachedShape(ShapeSettings(), [&](const Transform* t) {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    if (!t) {
      s.center = center;
      s.half = glm::abs(size) * 0.5f;
      return s;
    }
    glm::quat q = t->rotation();
    s.center = t->TransformPoint(center);
    s.axes[0] = q * glm::vec3(1, 0, 0);
    s.axes[1] = q * glm::vec3(0, 1, 0);
    s.axes[2] = q * glm::vec3(0, 0, 1);
    // Scale goes into the half sizes, so the axes stay unit; abs keeps mirrored scales positive:
    // size 2 at scale -3 gives 3.
    s.half = glm::abs(size * t->lossyScale()) * 0.5f;
    return s;
  });
}

BoxCollider* AddBoxColliderAroundShapes(GameObject& object) {
  auto* box = object.AddComponent<BoxCollider>();
  if (const std::optional<Bounds> around = ShapesBounds(object)) {
    box->center = around->center;
    box->size = around->size();
  }
  return box;
}

}  // namespace engine
