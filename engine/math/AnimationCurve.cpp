/*
 * Builds curves from keys kept sorted by strictly increasing time, and samples them. The
 * constructor and the factories insert through AddKey, and the order it keeps lets Evaluate
 * binary-search for the two keys around a time and blend them. Nothing is cached, so an added or
 * removed key shows at the next Evaluate.
 */
#include "engine/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) {
  for (const Keyframe& k : keys) AddKey(k);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  // Equal times would divide by zero below; Constant then leaves a single key, as its second
  // AddKey is refused.
  if (t0 == t1) return Constant(t0, t1, v1);
  float slope = (v1 - v0) / (t1 - t0);
  return AnimationCurve{{t0, v0, 0.0f, slope}, {t1, v1, slope, 0.0f}};
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  if (t0 == t1) return Constant(t0, t1, v1);
  return AnimationCurve{{t0, v0, 0.0f, 0.0f}, {t1, v1, 0.0f, 0.0f}};
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
  AnimationCurve c;
  c.AddKey(t0, value);
  c.AddKey(t1, value);
  return c;
}

int AnimationCurve::AddKey(const Keyframe& key) {
  auto it = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                             [](const Keyframe& k, float t) { return k.time < t; });
  if (it != keys_.end() && it->time == key.time) return -1;
  it = keys_.insert(it, key);
  return int(it - keys_.begin());
}

void AnimationCurve::RemoveKey(int index) {
  if (index >= 0 && index < int(keys_.size())) keys_.erase(keys_.begin() + index);
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // A time strictly between the end keys always has a key on both sides, and distinct key times
  // keep dt above zero.
  auto right = std::upper_bound(keys_.begin(), keys_.end(), time,
                                [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& k1 = *right;
  const Keyframe& k0 = *(right - 1);
  float dt = k1.time - k0.time;
  if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;
  float s = (time - k0.time) / dt;
  float s2 = s * s, s3 = s2 * s;
  float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
  // Slopes are per unit of time while s runs 0 to 1, hence the dt factors. Linear(0, 0, 2, 4) at
  // time 1: 0.125 * 2 * 2 + 0.5 * 4 - 0.125 * 2 * 2 = 2.
  return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

}  // namespace engine
