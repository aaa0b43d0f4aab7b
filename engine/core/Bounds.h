#pragma once
// An axis-aligned box in 3D: a centre and half its size along each axis.

#include <algorithm>

#include <glm/common.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

struct Bounds {
  glm::vec3 center{0.0f};
  glm::vec3 extents{0.0f};  // half the size

  Bounds() = default;
  Bounds(const glm::vec3& c, const glm::vec3& size) : center(c), extents(size * 0.5f) {}
  static Bounds MinMax(const glm::vec3& min, const glm::vec3& max) { return Bounds((min + max) * 0.5f, max - min); }

  glm::vec3 min() const { return center - extents; }
  glm::vec3 max() const { return center + extents; }
  glm::vec3 size() const { return extents * 2.0f; }

  // Grows the box by `amount` along each axis (half on each side).
  void Expand(float amount) { extents += glm::vec3(amount * 0.5f); }
  void Encapsulate(const glm::vec3& p) { *this = MinMax(glm::min(min(), p), glm::max(max(), p)); }
  void Encapsulate(const Bounds& b) { *this = MinMax(glm::min(min(), b.min()), glm::max(max(), b.max())); }
  bool Contains(const glm::vec3& p) const {
    glm::vec3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
  }
  bool Intersects(const Bounds& b) const {
    glm::vec3 d = glm::abs(center - b.center), r = extents + b.extents;
    return d.x <= r.x && d.y <= r.y && d.z <= r.z;
  }
  // The box around this one carried through `m` (a placement with rotation and scale).
  Bounds Transformed(const glm::mat4& m) const {
    glm::vec3 c(m * glm::vec4(center, 1.0f));
    glm::vec3 e(0.0f);
    for (int axis = 0; axis < 3; ++axis) e += glm::abs(glm::vec3(m[axis])) * extents[axis];
    Bounds out;
    out.center = c;
    out.extents = e;
    return out;
  }
  friend bool operator==(const Bounds&, const Bounds&) = default;
};

}  // namespace engine
