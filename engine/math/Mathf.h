#pragma once
// Scalar and vector helpers in the engine's conventions: angles in degrees, Lerp clamped
// unless it says Unclamped, MoveTowards never overshooting its target.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

class Mathf {
 public:
  static constexpr float kPi = 3.14159265358979f;
  static constexpr float kDeg2Rad = kPi / 180.0f;
  static constexpr float kRad2Deg = 180.0f / kPi;

  static float Clamp(float value, float min, float max);
  static float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

  // t clamped to [0, 1].
  static float Lerp(float from, float to, float t);
  static float LerpUnclamped(float from, float to, float t) { return from + (to - from) * t; }
  // Where value lies between from and to, clamped to [0, 1]; 0 when from equals to.
  static float InverseLerp(float from, float to, float value);
  static glm::vec2 Lerp(const glm::vec2& from, const glm::vec2& to, float t);
  static glm::vec3 Lerp(const glm::vec3& from, const glm::vec3& to, float t);
  static glm::vec3 LerpUnclamped(const glm::vec3& from, const glm::vec3& to, float t) { return from + (to - from) * t; }

  // Steps current towards target by at most maxDelta (a negative maxDelta moves away).
  static float MoveTowards(float current, float target, float maxDelta);
  static glm::vec2 MoveTowards(const glm::vec2& current, const glm::vec2& target, float maxDistance);
  static glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDistance);

  // The shortest signed difference from current to target, in (-180, 180].
  static float DeltaAngle(float current, float target);
  // Interpolates angles the short way round; t clamped.
  static float LerpAngle(float from, float to, float t);
  static float MoveTowardsAngle(float current, float target, float maxDelta);
  // The angle between two directions, in degrees [0, 180]; 0 when either is zero.
  static float Angle(const glm::vec3& from, const glm::vec3& to);

  // t wrapped into [0, length).
  static float Repeat(float t, float length);
  // t bouncing between 0 and length.
  static float PingPong(float t, float length);
  // Hermite smoothing between from and to; t clamped.
  static float SmoothStep(float from, float to, float t);
  // Equal within a relative tolerance suited to float noise.
  static bool Approximately(float a, float b);
};

}  // namespace engine
