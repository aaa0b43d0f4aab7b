#pragma once
// Rotations in the engine's conventions: left-handed, y up, z forward; Euler angles in
// degrees, applied z first, then x, then y (so Euler(x, y, z) = Ry * Rx * Rz).

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

class Rotation {
 public:
  static glm::quat Identity() { return glm::quat(1.0f, 0.0f, 0.0f, 0.0f); }

  static glm::quat Euler(const glm::vec3& degrees);
  static glm::quat Euler(float x, float y, float z) { return Euler(glm::vec3(x, y, z)); }
  // The Euler angles of a rotation, each in [0, 360). At the poles (x = ±90) z is 0.
  static glm::vec3 ToEuler(const glm::quat& rotation);

  static glm::quat AngleAxis(float degrees, const glm::vec3& axis);
  // The angle between two rotations in degrees, [0, 180].
  static float Angle(const glm::quat& a, const glm::quat& b);

  // Spherical interpolation the short way round; t clamped to [0, 1].
  static glm::quat Slerp(const glm::quat& from, const glm::quat& to, float t);
  // The same with t unclamped (eases that overshoot).
  static glm::quat SlerpUnclamped(const glm::quat& from, const glm::quat& to, float t);
  // Turns from towards to by at most maxDegrees (negative turns away, no further than opposite).
  static glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees);

  // The rotation whose forward (+z) looks along `forward` with its up as close to `up` as
  // possible. A zero forward keeps `current` (callers pass the rotation they have).
  static glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = glm::vec3(0, 1, 0),
                                const glm::quat& current = Identity());
  // The smallest rotation turning direction `from` onto direction `to`.
  static glm::quat FromToRotation(const glm::vec3& from, const glm::vec3& to);
};

}  // namespace engine
