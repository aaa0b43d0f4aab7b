#pragma once
// The axis a ping-pong animation swings along or about: x runs the other way (-x), so a
// swing starts towards the left; y and z run as they are. With no axis chosen the direction
// given stays.

#include <glm/vec3.hpp>

inline glm::vec3 PingPongAxis(bool x, bool y, bool z, const glm::vec3& given) {
  if (x) return {-1.0f, 0.0f, 0.0f};
  if (y) return {0.0f, 1.0f, 0.0f};
  if (z) return {0.0f, 0.0f, 1.0f};
  return given;
}
