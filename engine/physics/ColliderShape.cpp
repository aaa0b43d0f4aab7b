/*
 * Holds the exact geometry for world-space boxes and spheres. Overlap picks the pair test by kind,
 * and each test gives the way out for its first shape and the depth along it. Boxes are handled
 * through dot products with their axes, which must be unit and perpendicular for the distances to
 * be right. The outputs of Overlap and RayEnter mean something only when the call returns true,
 * since a failing test may already have written some of them.
 */
#include "engine/physics/ColliderShape.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

namespace engine {

namespace {

constexpr float kParallel = 1e-9f;

// Box against box by separating axes: the three face axes of each and their nine cross
// products. Face axes win near-ties, so a box resting on another is pushed straight up
// rather than along an edge axis that happens to be as shallow.
bool BoxBox(const ColliderShape& a, const ColliderShape& b, float margin, glm::vec3& normal, float& depth) {
  const glm::vec3 t = b.center - a.center;
  float best = std::numeric_limits<float>::max();
  glm::vec3 bestAxis{0, 1, 0};
  float bestSide = 1.0f;
  auto test = [&](glm::vec3 axis, bool edge) {
    float len2 = glm::dot(axis, axis);
    if (len2 < 1e-8f) return true;  // parallel edges: covered by the face axes
    axis /= std::sqrt(len2);
    float ra = a.half.x * std::abs(glm::dot(a.axes[0], axis)) + a.half.y * std::abs(glm::dot(a.axes[1], axis)) +
               a.half.z * std::abs(glm::dot(a.axes[2], axis));
    float rb = b.half.x * std::abs(glm::dot(b.axes[0], axis)) + b.half.y * std::abs(glm::dot(b.axes[1], axis)) +
               b.half.z * std::abs(glm::dot(b.axes[2], axis));
    // On a unit axis each box spans its centre plus or minus its radius. Radii 1 and 1 with
    // centres 1.5 apart overlap by 0.5; centres 2.5 apart give -0.5, a gap.
    float along = glm::dot(t, axis);
    float overlap = ra + rb - std::abs(along);
    if (overlap < -margin) return false;
    // The handicap affects only the choice of axis, while `depth` keeps the true overlap. A face
    // at 0.2 beats an edge at 0.19995, which scores 0.20005.
    float score = edge ? overlap + 1e-4f : overlap;
    if (score < best) {
      best = score;
      depth = overlap;
      bestAxis = axis;
      bestSide = along > 0.0f ? -1.0f : 1.0f;  // a leaves away from b
    }
    return true;
  };
  for (int i = 0; i < 3; ++i)
    if (!test(a.axes[i], false)) return false;
  for (int i = 0; i < 3; ++i)
    if (!test(b.axes[i], false)) return false;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (!test(glm::cross(a.axes[i], b.axes[j]), true)) return false;
  normal = bestAxis * bestSide;
  return true;
}

// Sphere against box; `normal` is the way out for the sphere.
bool SphereBox(const ColliderShape& s, const ColliderShape& box, float margin, glm::vec3& normal, float& depth) {
  glm::vec3 d = s.center - box.center;
  glm::vec3 local{glm::dot(d, box.axes[0]), glm::dot(d, box.axes[1]), glm::dot(d, box.axes[2])};
  // In the box's frame, clamping gives the box point nearest the sphere's centre; the centre is
  // outside exactly when the two differ.
  glm::vec3 q = glm::clamp(local, -box.half, box.half);
  glm::vec3 diff = local - q;
  float dist2 = glm::dot(diff, diff);
  if (dist2 > 0.0f) {
    float dist = std::sqrt(dist2);
    depth = s.radius - dist;
    if (depth < -margin) return false;
    glm::vec3 n = diff / dist;
    normal = box.axes[0] * n.x + box.axes[1] * n.y + box.axes[2] * n.z;
    return true;
  }
  // Centre inside the box: out through the nearest face.
  int axis = 0;
  // The nearest point is the centre itself here, so it gives no direction and the shallowest face
  // is used instead.
  float inside = std::numeric_limits<float>::max();
  for (int i = 0; i < 3; ++i) {
    float toFace = box.half[i] - std::abs(local[i]);
    if (toFace < inside) {
      inside = toFace;
      axis = i;
    }
  }
  // The centre must first reach the face, then clear it by a radius: radius 0.5 with the face 0.25
  // away gives 0.75.
  depth = s.radius + inside;
  normal = box.axes[axis] * (local[axis] < 0.0f ? -1.0f : 1.0f);
  return true;
}

bool SphereSphere(const ColliderShape& a, const ColliderShape& b, float margin, glm::vec3& normal, float& depth) {
  glm::vec3 d = a.center - b.center;
  float dist = glm::length(d);
  depth = a.radius + b.radius - dist;
  if (depth < -margin) return false;
  // Coincident centres have no direction between them, so up is chosen rather than dividing by
  // zero.
  normal = dist > 1e-7f ? d / dist : glm::vec3(0, 1, 0);
  return true;
}

}  // namespace

Bounds ColliderShape::WorldBounds() const {
  Bounds b;
  b.center = center;
  if (kind == Kind::Sphere) {
    b.extents = glm::vec3(radius);
    return b;
  }
  for (int i = 0; i < 3; ++i)
    b.extents[i] = std::abs(axes[0][i]) * half.x + std::abs(axes[1][i]) * half.y + std::abs(axes[2][i]) * half.z;
  return b;
}

float ColliderShape::Support(const glm::vec3& n) const {
  if (kind == Kind::Sphere) return radius;
  return half.x * std::abs(glm::dot(axes[0], n)) + half.y * std::abs(glm::dot(axes[1], n)) +
         half.z * std::abs(glm::dot(axes[2], n));
}

float ColliderShape::MinHalfSize() const {
  if (kind == Kind::Sphere) return radius;
  return std::min({half.x, half.y, half.z});
}

glm::vec3 ColliderShape::ClosestPoint(const glm::vec3& p) const {
  glm::vec3 d = p - center;
  if (kind == Kind::Sphere) {
    float len = glm::length(d);
    // The inside case also catches a zero length, before the division.
    return len <= radius ? p : center + d * (radius / len);
  }
  glm::vec3 out = center;
  // The axes are perpendicular, so clamping each coordinate on its own gives the nearest point,
  // and an inside point comes back unchanged apart from rounding.
  for (int i = 0; i < 3; ++i) out += axes[i] * std::clamp(glm::dot(d, axes[i]), -half[i], half[i]);
  return out;
}

bool RayEnter(const ColliderShape& s, const glm::vec3& origin, const glm::vec3& dir, float& distance,
              glm::vec3& normal) {
  if (s.kind == ColliderShape::Kind::Sphere) {
    glm::vec3 m = origin - s.center;
    float b = glm::dot(m, dir);
    float c = glm::dot(m, m) - s.radius * s.radius;
    if (c < 0.0f) return false;  // starts inside
    if (b > 0.0f) return false;  // starts outside, pointing away
    // With a unit `dir`, the hits solve t*t + 2*b*t + c = 0. Five units away and aimed at the
    // centre of a radius 1 sphere, b is -5, c is 24 and disc is 1, so entry is at 4.
    float disc = b * b - c;
    if (disc < 0.0f) return false;
    distance = std::max(0.0f, -b - std::sqrt(disc));
    glm::vec3 at = origin + dir * distance;
    normal = s.radius > 0.0f ? (at - s.center) / s.radius : -dir;
    return true;
  }
  // Slabs in the box's own frame: the ray is turned into box space, so rotated boxes are exact.
  glm::vec3 rel = origin - s.center;
  float tEnter = -std::numeric_limits<float>::infinity();
  float tExit = std::numeric_limits<float>::infinity();
  glm::vec3 enterNormal{0.0f};
  for (int i = 0; i < 3; ++i) {
    float o = glm::dot(rel, s.axes[i]);
    float d = glm::dot(dir, s.axes[i]);
    // A ray parallel to this pair of faces misses if it lies outside them; otherwise they put no
    // limit on it.
    if (std::abs(d) < kParallel) {
      if (std::abs(o) > s.half[i]) return false;
      continue;
    }
    float t1 = (-s.half[i] - o) / d;
    float t2 = (s.half[i] - o) / d;
    float side = -1.0f;  // entering through the face at -half
    if (t1 > t2) {
      std::swap(t1, t2);
      side = 1.0f;
    }
    // The ray is inside the box only once it is within all three slabs, so the latest entry and
    // earliest exit count. From -5 along +x with half 1, it enters at 4 and leaves at 6.
    if (t1 > tEnter) {
      tEnter = t1;
      enterNormal = s.axes[i] * side;
    }
    tExit = std::min(tExit, t2);
    if (tEnter > tExit) return false;
  }
  if (tEnter < 0.0f) return false;  // starts inside (or behind)
  distance = tEnter;
  normal = enterNormal;
  return true;
}

bool Overlap(const ColliderShape& a, const ColliderShape& b, float margin, glm::vec3& normal, float& depth) {
  using K = ColliderShape::Kind;
  if (a.kind == K::Box && b.kind == K::Box) return BoxBox(a, b, margin, normal, depth);
  if (a.kind == K::Sphere && b.kind == K::Sphere) return SphereSphere(a, b, margin, normal, depth);
  if (a.kind == K::Sphere) return SphereBox(a, b, margin, normal, depth);
  // SphereBox wants the sphere first and returns the sphere's way out, so the normal is flipped to
  // be the box's.
  if (!SphereBox(b, a, margin, normal, depth)) return false;
  normal = -normal;
  return true;
}

}  // namespace engine
