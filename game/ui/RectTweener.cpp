/*
 * Puts the object at startVector and tweens it to endVector each time it is enabled, on the
 * property that tweenType names.
 */
#include "game/ui/RectTweener.h"

#include "engine/math/Rotation.h"
#include "engine/objects/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

void RectTweener::OnEnable() {
  engine::Transform* t = transform();
  // Nothing stops the tween on disable, so an earlier run may still be alive and would pull
  // against the new one.
  engine::Tweens::Kill(t);
  engine::Tween tween;
  switch (tweenType) {
    case RectTweenType::Scale:
      t->SetLocalScale(startVector);
      tween = engine::TransformTweens::Scale(t, endVector, duration);
      break;
    case RectTweenType::Position:
      // A UI rectangle moves by its anchored position; an object with a plain transform falls back
      // to its local position.
      if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(t)) {
        rect->SetAnchoredPosition3D(startVector);
        tween = engine::Tweens::To<&engine::ui::RectTransform::anchoredPosition3D,
                                   &engine::ui::RectTransform::SetAnchoredPosition3D>(rect, endVector, duration);
      } else {
        t->SetLocalPosition(startVector);
        tween = engine::TransformTweens::LocalMove(t, endVector, duration);
      }
      break;
    case RectTweenType::Rotation:
      t->SetLocalRotation(engine::Rotation::Euler(startVector));
      tween = engine::TransformTweens::LocalRotate(t, endVector, duration, rotateMode);
      break;
  }
  // -1 loops without end, 1 plays a single time.
  tween.SetEase(ease).SetUpdate(true).SetDelay(delay).SetLoops(isLoop ? -1 : 1, engine::LoopType::Restart);
}
