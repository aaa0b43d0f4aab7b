#pragma once
// A curve keyed by time: each key has a value and the slopes into and out of it; between two
// keys the curve is a cubic Hermite of their values and slopes. Before the first key and after
// the last the curve holds their values. An infinite slope makes a step (the curve keeps the
// left key's value until the right key).

#include <initializer_list>
#include <vector>

namespace engine {

struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;
  float outTangent = 0.0f;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  AnimationCurve(std::initializer_list<Keyframe> keys);

  // A straight line from (t0, v0) to (t1, v1).
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  // Flat at both ends, smooth in between.
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
  static AnimationCurve Constant(float t0, float t1, float value);

  // Adds a key in time order and returns its index; a key at a time already keyed is refused (-1).
  int AddKey(const Keyframe& key);
  int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0.0f, 0.0f}); }
  void RemoveKey(int index);
  const std::vector<Keyframe>& Keys() const { return keys_; }
  int Length() const { return int(keys_.size()); }

  // 0 for a curve without keys.
  float Evaluate(float time) const;

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace engine
