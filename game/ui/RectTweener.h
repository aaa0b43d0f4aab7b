#pragma once
// A tween of its rectangle's scale, anchored position or rotation, from startVector to
// endVector, played each time it is enabled: once, or looped from the start without end.
// It runs on real time, so a paused game (time scale 0) does not stop it.

#include <glm/vec3.hpp>

#include "engine/objects/Component.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenNode.h"

enum class RectTweenType { Scale = 0, Position = 1, Rotation = 2 };

class RectTweener : public engine::Component {
 public:
  RectTweenType tweenType = RectTweenType::Scale;
  bool isLoop = false;
  bool isSound = false;  // kept for the scenes; no sound plays
  float delay = 0.0f;
  float duration = 1.0f;
  glm::vec3 startVector{0.0f};
  glm::vec3 endVector{0.0f};
  engine::LoopType loopType = engine::LoopType::Restart;  // kept for the scenes; loops restart
  engine::RotateMode rotateMode = engine::RotateMode::Fast;
  engine::Ease ease = engine::Ease::Linear;

 protected:
  void OnEnable() override;
};
