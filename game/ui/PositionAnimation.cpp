#include "game/ui/PositionAnimation.h"

#include "engine/objects/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

void PositionAnimation::Awake() {
  initialPosition = transform()->localPosition();
  if (onXaxis)
    direction = {-1.0f, 0.0f, 0.0f};
  else if (onYaxis)
    direction = {0.0f, 1.0f, 0.0f};
  else if (onZaxis)
    direction = {0.0f, 0.0f, 1.0f};
}

void PositionAnimation::OnEnable() {
  engine::Transform* t = transform();
  engine::Tweens::Kill(t);
  // Always from the far end, wherever an earlier run stopped.
  t->SetLocalPosition(initialPosition - direction * distance);
  engine::TransformTweens::LocalMove(t, initialPosition + direction * distance, time)
      .SetEase(engine::Ease::InOutSine)
      .SetLoops(-1, engine::LoopType::Yoyo);
}

void PositionAnimation::OnDisable() { engine::Tweens::Kill(transform()); }
