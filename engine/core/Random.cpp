/*
 * Draws numbers from one shared engine, unless forced values are waiting, which come first. The
 * integer Range reads one queue; the float draws and both shape samplers go through Fraction and
 * read the other. The engine starts from a fixed seed, so unseeded runs repeat, and Seed leaves
 * the queues alone.
 */
#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
struct RandomState {
  std::mt19937_64 engine{0x4d617272u};
  std::deque<int> forcedInts;
  std::deque<float> forcedFractions;
};
RandomState& State() {
  static RandomState state;
  return state;
}
float Fraction() {
  auto& s = State();
  if (!s.forcedFractions.empty()) {
    float f = s.forcedFractions.front();
    s.forcedFractions.pop_front();
    return std::clamp(f, 0.0f, 1.0f);
  }
  // 24 random bits over 2^24 - 1, so both 0 and 1 can be drawn.
  return float(s.engine() >> 40) / float((1u << 24) - 1);
}
}  // namespace

void Random::Seed(std::uint64_t seed) { State().engine.seed(seed); }

int Random::Range(int min, int max) {
  // Returns before the queue is read, so an empty range uses up no forced value.
  if (max <= min) return min;
  auto& s = State();
  if (!s.forcedInts.empty()) {
    int v = s.forcedInts.front();
    s.forcedInts.pop_front();
    // A forced 9 in Range(0, 5) gives 4.
    return std::clamp(v, min, max - 1);
  }
  std::uniform_int_distribution<std::int64_t> d(min, std::int64_t(max) - 1);
  return int(d(s.engine));
}

float Random::Range(float min, float max) { return min + (max - min) * Fraction(); }
float Random::Value() { return Fraction(); }

glm::vec2 Random::InsideUnitCircle() {
  float angle = Fraction() * 6.28318530718f;
  // The square root spreads points evenly by area: fraction 0.25 gives radius 0.5, the circle
  // holding a quarter of the area.
  float radius = std::sqrt(Fraction());
  return {radius * std::cos(angle), radius * std::sin(angle)};
}

glm::vec3 Random::InsideUnitSphere() {
  for (;;) {
    glm::vec3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    // A point in the cube's corners is thrown away, and the next try takes three more fractions.
    if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) return p;
  }
}

void Random::ForceInts(std::initializer_list<int> values) {
  auto& s = State();
  s.forcedInts.insert(s.forcedInts.end(), values.begin(), values.end());
}
void Random::ForceFractions(std::initializer_list<float> fractions) {
  auto& s = State();
  s.forcedFractions.insert(s.forcedFractions.end(), fractions.begin(), fractions.end());
}
void Random::ClearForced() {
  State().forcedInts.clear();
  State().forcedFractions.clear();
}

}  // namespace engine
