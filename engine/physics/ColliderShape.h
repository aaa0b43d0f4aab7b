#pragma once
// A collider's volume in world space (an oriented box or a sphere) and the exact tests on
// it: ray entry, overlap with the separating depth, bounds. A collider keeps the last one it
// built only while its transform's placement stamp and its own settings are unchanged.

#include <glm/vec3.hpp>

#include "engine/core/Bounds.h"

namespace engine {

struct ColliderShape {
  enum class Kind { Box, Sphere };
  Kind kind = Kind::Box;
  glm::vec3 center{0.0f};
  glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};  // unit; the box's local x, y, z
  glm::vec3 half{0.0f};                                   // box half sizes along the axes
  float radius = 0.0f;                                    // sphere

  Bounds WorldBounds() const;
  // Half the shape's width along the unit direction n.
  float Support(const glm::vec3& n) const;
  // Smallest half size; bodies move at most half of it per sub-step.
  float MinHalfSize() const;
  glm::vec3 ClosestPoint(const glm::vec3& p) const;
};

// Where a ray from outside enters the shape: distance along the unit direction and the
// outward normal there. A ray starting inside the shape does not hit it.
bool RayEnter(const ColliderShape& s, const glm::vec3& origin, const glm::vec3& dir, float& distance,
              glm::vec3& normal);

// How deep `a` sits in `b`: `normal` (unit) is the way out for `a`, `depth` the distance it
// must move; separated shapes give a negative depth down to -margin, beyond that false.
bool Overlap(const ColliderShape& a, const ColliderShape& b, float margin, glm::vec3& normal, float& depth);

}  // namespace engine
