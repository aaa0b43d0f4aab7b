/*
 * Swings an object between two points on either side of where Awake found it.
 */
#include "game/ui/PositionAnimation.h"

#include "engine/objects/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/ui/PingPongAxis.h"

void PositionAnimation::Awake() {
  initialPosition = transform()->localPosition();
  direction = PingPongAxis(onXaxis, onYaxis, onZaxis, direction);
}

void PositionAnimation::OnEnable() {
  engine::Transform* t = transform();
  engine::Tweens::Kill(t);
  // Always from the far end, wherever an earlier run stopped.
  t->SetLocalPosition(initialPosition - direction * distance);
  // With the defaults it starts 5 to the right and moves to 5 on the left, 10 units in 4 seconds,
  // then back.
  engine::TransformTweens::LocalMove(t, initialPosition + direction * distance, time)
      .SetEase(engine::Ease::InOutSine)
      .SetLoops(-1, engine::LoopType::Yoyo);
}

void PositionAnimation::OnDisable() { engine::Tweens::Kill(transform()); }
