#pragma once
// The turning wheel of the spin wheel view: its segments' prizes in angular order (segment i
// sits i segments clockwise from the pointer when the wheel is at rest), its easing curves,
// and the timed turn onto a segment. Each turn ends exactly seven full turns past the
// segment's angle from zero, whatever curve was picked.

#include <functional>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/objects/Transform.h"
#include "engine/objects/Routine.h"

class SpinWheel : public engine::Component {
 public:
  void Start() override;
  void OnDisable() override;

  // Turns onto one of the segments that show `reward` (picked evenly), then calls `callback`
  // with that segment's prize.
  void SpinForXReward(float reward, std::function<void(float)> callback);
  // Turns onto segment `itemNumber`, keeping the callback and the target segment.
  void SpinForItem(float itemNumber);
  // Turns from the wheel's current angle to `maxAngle` degrees in `time` seconds.
  engine::Routine SpinTheWheel(float time, float maxAngle);

  // The wheel's angle about the view axis in degrees, as last set (not folded into a turn).
  float Angle() const { return angle; }
  // Degrees per segment: 360 over the segment count in whole numbers (0 without segments).
  static float AnglePerItem(std::size_t segments) { return segments == 0 ? 0.0f : float(360 / int(segments)); }

  static constexpr float kFullTurns = 2520.0f;  // seven turns before the segment's angle
  static constexpr int kTicksPerTurn = 30;

  std::vector<float> prize;
  std::vector<engine::AnimationCurve> animationCurves;
  bool spinning = false;
  float anglePerItem = 0.0f;
  float randomTime = 5.0f;
  int itemNumber = 0;
  std::function<void(float)> OnComplete;
  // The segments' prize labels: they turn round the hub with the wheel but stay upright, as
  // texts are drawn unturned.
  std::vector<engine::Handle<engine::Transform>> uprightLabels;

 private:
  void SetAngle(float degrees);
  float angle = 0.0f;
};
