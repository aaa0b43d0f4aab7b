#include "game/ui/WarningController.h"

#include "engine/math/Rotation.h"
#include "engine/objects/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

void WarningController::Awake() { initialAngle = engine::Rotation::ToEuler(transform()->localRotation()); }

void WarningController::OnEnable() {
  engine::Transform* t = transform();
  engine::Tweens::Kill(t);
  // Back to rest first, so a rock cut short by a disable does not start from mid-swing.
  t->SetLocalRotation(engine::Rotation::Euler(initialAngle));
  engine::TransformTweens::LocalRotate(t, initialAngle + glm::vec3(0.0f, kSwingDegrees, 0.0f), kSwingSeconds)
      .SetEase(engine::Ease::InOutSine)
      .SetLoops(-1, engine::LoopType::Yoyo);
}

void WarningController::OnDisable() { engine::Tweens::Kill(transform()); }
