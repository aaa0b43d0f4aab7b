#include "game/ui/RotatePingPongAnimation.h"

#include "engine/math/Rotation.h"
#include "engine/objects/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/ui/PingPongAxis.h"

void RotatePingPongAnimation::Awake() {
  initialAngle = engine::Rotation::ToEuler(transform()->localRotation());
  // Angles past 180 read as negative turns, so a swing round 0 stays round 0.
  for (int i = 0; i < 3; ++i)
    if (initialAngle[i] > 180.0f) initialAngle[i] -= 360.0f;
  direction = PingPongAxis(aroundX, aroundY, aroundZ, direction);
}

void RotatePingPongAnimation::OnEnable() {
  engine::Tweens::Kill(this);
  // The angles themselves are tweened, so swings of more than 90 degrees each way keep their
  // direction instead of taking the short way round.
  SetAngles(initialAngle - direction * angle);
  engine::Tweens::To<glm::vec3>([this] { return angles_; }, [this](const glm::vec3& a) { SetAngles(a); },
                                initialAngle + direction * angle, time, engine::TweenTarget(this))
      .SetEase(engine::Ease::InOutSine)
      .SetLoops(-1, engine::LoopType::Yoyo);
}

void RotatePingPongAnimation::OnDisable() { engine::Tweens::Kill(this); }

void RotatePingPongAnimation::SetAngles(const glm::vec3& angles) {
  angles_ = angles;
  transform()->SetLocalRotation(engine::Rotation::Euler(angles));
}
