#pragma once
// An axis-aligned box in world space: a collider's bounds, a broad test before the exact one.

#include <glm/common.hpp>
#include <glm/vec3.hpp>

namespace engine {

struct Bounds {
  glm::vec3 center{0.0f};
  glm::vec3 extents{0.0f};  // half the size

  Bounds() = default;
  Bounds(const glm::vec3& c, const glm::vec3& size) : center(c), extents(size * 0.5f) {}

  glm::vec3 size() const { return extents * 2.0f; }
  glm::vec3 min() const { return center - extents; }
  glm::vec3 max() const { return center + extents; }

  bool Contains(const glm::vec3& p) const {
    glm::vec3 d = glm::abs(p - center);
    return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
  }
  bool Intersects(const Bounds& o) const {
    glm::vec3 d = glm::abs(o.center - center);
    glm::vec3 r = extents + o.extents;
    return d.x <= r.x && d.y <= r.y && d.z <= r.z;
  }
  void Expand(float amount) { extents += glm::vec3(amount * 0.5f); }
  void Encapsulate(const glm::vec3& p) {
    glm::vec3 lo = glm::min(min(), p), hi = glm::max(max(), p);
    center = (lo + hi) * 0.5f;
    extents = (hi - lo) * 0.5f;
  }
};

}  // namespace engine
