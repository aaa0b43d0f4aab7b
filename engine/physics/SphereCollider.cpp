/*
 * Builds the world-space sphere from the ball's settings and its object's transform, through
 * CachedShape.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/objects/Transform.h"

namespace engine {

ColliderShape SphereCollider::WorldShape() const {
  return CachedShape(ShapeSettings(), [&](const Transform* t) {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    if (!t) {
      s.center = center;
      s.radius = std::abs(radius);
      return s;
    }
    glm::vec3 scale = t->lossyScale();
    s.center = t->TransformPoint(center);
    // Absolute values keep mirrored objects positive: radius 0.5 at scale (1, -3, 2) gives 1.5.
    s.radius = std::abs(radius) * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    return s;
  });
}

}  // namespace engine
