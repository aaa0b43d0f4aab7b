/*
 * Stateless arithmetic for blending, limited steps and cyclic values. Repeat underlies the cyclic
 * part: DeltaAngle wraps a difference with it, LerpAngle and MoveTowardsAngle work from
 * DeltaAngle, and PingPong folds its result. A change to Repeat's range or rounding therefore
 * reaches all of them.
 */
#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

namespace engine {

float Mathf::Clamp(float value, float min, float max) { return value < min ? min : (value > max ? max : value); }

float Mathf::Lerp(float from, float to, float t) { return LerpUnclamped(from, to, Clamp01(t)); }

float Mathf::InverseLerp(float from, float to, float value) {
  if (from == to) return 0.0f;
  return Clamp01((value - from) / (to - from));
}

glm::vec2 Mathf::Lerp(const glm::vec2& from, const glm::vec2& to, float t) { return from + (to - from) * Clamp01(t); }
glm::vec3 Mathf::Lerp(const glm::vec3& from, const glm::vec3& to, float t) { return from + (to - from) * Clamp01(t); }

float Mathf::MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

namespace {
template <class V>
V MoveTowardsVector(const V& current, const V& target, float maxDistance) {
  V delta = target - current;
  float distance = glm::length(delta);
  // The zero test matters for a negative maxDistance, which the first test lets through: it
  // prevents dividing by a zero length.
  if (distance <= maxDistance || distance == 0.0f) return target;
  return current + delta / distance * maxDistance;
}
}  // namespace

glm::vec2 Mathf::MoveTowards(const glm::vec2& current, const glm::vec2& target, float maxDistance) {
  return MoveTowardsVector(current, target, maxDistance);
}
glm::vec3 Mathf::MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDistance) {
  return MoveTowardsVector(current, target, maxDistance);
}

// From 350 to 10 the raw difference -340 wraps to 20; from 10 to 350 it is 340, which becomes -20.
float Mathf::DeltaAngle(float current, float target) {
  float delta = Repeat(target - current, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}

float Mathf::LerpAngle(float from, float to, float t) { return from + DeltaAngle(from, to) * Clamp01(t); }

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
  float delta = DeltaAngle(current, target);
  // Within reach the target is returned as given; otherwise the result is not wrapped, so 350
  // towards 20 by 15 gives 365.
  if (-maxDelta < delta && delta < maxDelta) return target;
  return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::Angle(const glm::vec3& from, const glm::vec3& to) {
  float lengths = glm::length(from) * glm::length(to);
  if (lengths < 1e-15f) return 0.0f;
  // Rounding can push the cosine of parallel directions just past 1, where acos gives NaN.
  float cosine = Clamp(glm::dot(from, to) / lengths, -1.0f, 1.0f);
  return std::acos(cosine) * kRad2Deg;
}

float Mathf::Repeat(float t, float length) {
  if (length <= 0.0f) return 0.0f;
  // Floor rounds down, so negatives wrap upwards: -30 with length 360 gives -30 + 360 = 330.
  float r = t - std::floor(t / length) * length;
  return r >= length ? 0.0f : r;  // float rounding can land exactly on length
}

float Mathf::PingPong(float t, float length) {
  if (length <= 0.0f) return 0.0f;
  float r = Repeat(t, length * 2.0f);
  // Folds the second half of a double-length cycle back: t 5 with length 3 gives 3 - |5 - 3| = 1.
  return length - std::fabs(r - length);
}

float Mathf::SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  t = t * t * (3.0f - 2.0f * t);
  return from + (to - from) * t;
}

bool Mathf::Approximately(float a, float b) {
  // The fixed floor takes over near zero, where a purely relative tolerance would vanish and the
  // strict comparison would reject even 0 against 0.
  float scale = std::max({1e-6f * std::max(std::fabs(a), std::fabs(b)), std::numeric_limits<float>::epsilon() * 8.0f});
  return std::fabs(b - a) < scale;
}

}  // namespace engine
