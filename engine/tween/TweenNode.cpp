#include "engine/tween/TweenNode.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Random.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {
// Frame steps are floats summed in double; a hair under the end still counts as the end.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

TweenNode::~TweenNode() = default;

void TweenNode::Rewind() { finished = false; }

double TweenNode::Span() const {
  if (loops < 0) return std::numeric_limits<double>::infinity();
  return double(delay) + PassLength() * double(std::max(loops, 1));
}

float TweenNode::CurveEased(float fraction) const {
  return extras && extras->curve ? extras->curve->Evaluate(fraction) : fraction;
}

// --- PropertyTween ---------------------------------------------------------------------

void PropertyTween::BeginOnce() {
  if (begun) return;
  begun = true;
  Begin();
}

void PropertyTween::SetDistance(double distance) {
  // Until now `duration` held the speed, in units (or degrees) per second.
  duration = duration > 0.0f ? float(distance / double(duration)) : 0.0f;
}

void PropertyTween::GotoSlow(double at) {
  finished = false;
  if (at + kTimeEpsilon < double(delay)) {
    // Only a sequence playing backwards brings a begun tween back before its delay.
    finished = false;
    if (begun) Render(0.0, 0.0);
    return;
  }
  BeginOnce();
  if (killed) return;
  double p = std::max(0.0, at - double(delay));
  double d = double(duration);
  int passes = std::max(loops, 1);
  if (d <= 0.0) {
    finished = true;
    Render(loops < 0 ? 0.0 : double(passes - 1), 0.0);
    return;
  }
  if (loops >= 0 && p + kTimeEpsilon >= d * passes) {
    finished = true;
    Render(double(passes - 1), d);
    return;
  }
  double pass = std::floor((p + kTimeEpsilon) / d);  // a hair under a pass boundary is the boundary
  Render(pass, std::max(0.0, p - pass * d));
}

void PropertyTween::Finish(double at) {
  BeginOnce();
  if (killed) return;
  double d = double(duration);
  double pass;
  if (loops >= 0) {
    pass = double(std::max(loops, 1) - 1);
  } else {
    double p = std::max(0.0, at - double(delay));
    pass = d > 0.0 ? std::floor((p + kTimeEpsilon) / d) : 0.0;
  }
  finished = true;
  Render(pass, d);
}

void PropertyTween::Render(double pass, double local) {
  float f = duration > 0.0f ? float(std::min(local / double(duration), 1.0)) : 1.0f;
  if (loopType == LoopType::Yoyo && std::fmod(pass, 2.0) >= 1.0) f = 1.0f - f;
  Apply(Eased(f));
  FireUpdate();
}

// --- punch and shake shapes ------------------------------------------------------------

namespace tween_detail {

int SwingCount(double duration, float vibrato) {
  double count = double(vibrato) * duration + 1e-4;  // 10 × 0.2 s is two swings, not 1.9999
  return count < 1.0 ? 1 : int(std::min(count, 10000.0));
}

float PunchShape(float e, int swings, float elasticity) {
  if (e <= 0.0f || e >= 1.0f || swings <= 0) return 0.0f;
  float at = e * float(swings);
  int swing = std::min(int(at), swings - 1);
  // The first swing reaches the full punch; later ones die away linearly.
  float amplitude = float(swings - swing) / float(swings);
  if (swing % 2 == 1) amplitude *= std::clamp(elasticity, 0.0f, 1.0f);
  return std::sin(Mathf::kPi * at) * amplitude;
}

std::vector<glm::vec3> ShakePoints(int count, float randomness, bool fadeOut, bool planar) {
  count = std::max(count, 3);
  std::vector<glm::vec3> points(std::size_t(count), glm::vec3(0.0f));
  auto randomUnit = [planar]() {
    for (int tries = 0; tries < 8; ++tries) {
      glm::vec3 v = planar ? glm::vec3(Random::InsideUnitCircle(), 0.0f) : Random::InsideUnitSphere();
      if (glm::length(v) > 1e-3f) return glm::normalize(v);
    }
    return glm::vec3(1.0f, 0.0f, 0.0f);
  };
  randomness = std::clamp(randomness, 0.0f, 180.0f);
  glm::vec3 direction = randomUnit();
  int shakes = count - 1;  // points 1 .. count-2 are offsets, the last is back at the start
  for (int i = 1; i < count - 1; ++i) {
    if (i > 1) {
      // Roughly back the other way, strayed by up to `randomness` degrees.
      float angle = Random::Range(-randomness, randomness);
      glm::vec3 axis = planar ? glm::vec3(0, 0, 1) : glm::cross(direction, randomUnit());
      if (glm::length(axis) < 1e-4f) axis = glm::cross(direction, glm::vec3(0, 1, 0.5f));
      direction = Rotation::AngleAxis(angle, axis) * -direction;
      if (glm::length(direction) > 1e-6f) direction = glm::normalize(direction);
    }
    float size = fadeOut ? float(shakes - i + 1) / float(shakes) : 1.0f;
    points[std::size_t(i)] = direction * size;
  }
  return points;
}

}  // namespace tween_detail

}  // namespace engine
