#pragma once
// The engine's random source: seedable, with forced draws for tests.

#include <cstdint>
#include <deque>
#include <random>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

class Random {
 public:
  static void Seed(std::uint64_t seed);

  // [min, max): the upper bound is excluded; min when max <= min.
  static int Range(int min, int max);
  // [min, max]: both ends included.
  static float Range(float min, float max);
  // [0, 1], both ends included.
  static float Value();
  static glm::vec2 InsideUnitCircle();
  static glm::vec3 InsideUnitSphere();

  // Tests: the next draws of Range(int, int) return these values (clamped into the range),
  // and of Value / Range(float, float) these fractions of the range, in order.
  static void ForceInts(std::initializer_list<int> values);
  static void ForceFractions(std::initializer_list<float> fractions);
  static void ClearForced();
};

}  // namespace engine
