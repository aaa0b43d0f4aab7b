#include "engine/math/Rotation.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

#include "engine/math/Mathf.h"

namespace engine {

namespace {
float Wrap360(float degrees) { return Mathf::Repeat(degrees, 360.0f); }
const glm::vec3 kX(1, 0, 0), kY(0, 1, 0), kZ(0, 0, 1);
}  // namespace

glm::quat Rotation::Euler(const glm::vec3& d) {
  return glm::angleAxis(d.y * Mathf::kDeg2Rad, kY) * glm::angleAxis(d.x * Mathf::kDeg2Rad, kX) *
         glm::angleAxis(d.z * Mathf::kDeg2Rad, kZ);
}

glm::vec3 Rotation::ToEuler(const glm::quat& q) {
  // With R = Ry Rx Rz: row 1 is (cx sz, cx cz, -sx); column 2 holds (sy cx, -sx, cy cx).
  glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  auto at = [&m](int row, int col) { return m[col][row]; };  // glm is column-major
  float sx = std::clamp(-at(1, 2), -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  if (std::fabs(sx) < 0.99999f) {
    y = std::atan2(at(0, 2), at(2, 2));
    z = std::atan2(at(1, 0), at(1, 1));
  } else {
    // Gimbal lock: only y + z (or y - z) is defined; put it all in y.
    z = 0.0f;
    y = std::atan2(-at(2, 0), at(0, 0));
  }
  return {Wrap360(x * Mathf::kRad2Deg), Wrap360(y * Mathf::kRad2Deg), Wrap360(z * Mathf::kRad2Deg)};
}

glm::quat Rotation::AngleAxis(float degrees, const glm::vec3& axis) {
  float length = glm::length(axis);
  if (length < 1e-12f) return Identity();
  return glm::angleAxis(degrees * Mathf::kDeg2Rad, axis / length);
}

float Rotation::Angle(const glm::quat& a, const glm::quat& b) {
  float d = std::min(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
  return 2.0f * std::acos(d) * Mathf::kRad2Deg;
}

glm::quat Rotation::Slerp(const glm::quat& from, const glm::quat& to, float t) {
  return SlerpUnclamped(from, to, Mathf::Clamp01(t));
}

glm::quat Rotation::SlerpUnclamped(const glm::quat& from, const glm::quat& to, float t) {
  glm::quat a = glm::normalize(from), b = glm::normalize(to);
  float cosine = glm::dot(a, b);
  if (cosine < 0.0f) {  // the short way round
    b = -b;
    cosine = -cosine;
  }
  if (cosine > 0.9995f) return glm::normalize(a + (b - a) * t);  // nearly equal: lerp is exact enough
  float angle = std::acos(std::min(cosine, 1.0f));
  float s = std::sin(angle);
  return glm::normalize(a * (std::sin((1.0f - t) * angle) / s) + b * (std::sin(t * angle) / s));
}

glm::quat Rotation::RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees) {
  float angle = Angle(from, to);
  if (angle == 0.0f) return glm::normalize(to);
  // A negative step turns away, but no further than the opposite rotation.
  float t = std::clamp(maxDegrees / angle, -(180.0f - angle) / angle, 1.0f);
  return SlerpUnclamped(from, to, t);
}

glm::quat Rotation::LookRotation(const glm::vec3& forward, const glm::vec3& up, const glm::quat& current) {
  float length = glm::length(forward);
  if (length < 1e-9f) return current;
  glm::vec3 f = forward / length;
  glm::vec3 right = glm::cross(up, f);  // left-handed: up × forward points right
  // Looking straight along up: any right perpendicular to forward will do.
  if (glm::length(right) < 1e-6f) right = glm::cross(std::fabs(f.z) < 0.9f ? kZ : kX, f);
  right = glm::normalize(right);
  glm::vec3 trueUp = glm::cross(f, right);
  return glm::normalize(glm::quat_cast(glm::mat3(right, trueUp, f)));
}

glm::quat Rotation::FromToRotation(const glm::vec3& from, const glm::vec3& to) {
  float lf = glm::length(from), lt = glm::length(to);
  if (lf < 1e-12f || lt < 1e-12f) return Identity();
  glm::vec3 a = from / lf, b = to / lt;
  float d = glm::dot(a, b);
  if (d < -0.999999f) {  // opposite: half a turn about any perpendicular
    glm::vec3 axis = glm::cross(kX, a);
    if (glm::length(axis) < 1e-6f) axis = glm::cross(kY, a);
    return glm::angleAxis(Mathf::kPi, glm::normalize(axis));
  }
  glm::vec3 c = glm::cross(a, b);
  return glm::normalize(glm::quat(1.0f + d, c.x, c.y, c.z));
}

}  // namespace engine
