/*
 * Start takes the first axis flag set, in x, y, z order, and Update turns about it by speed times
 * frame time; with no flag, direction keeps its preset value.
 */
#include "game/ui/RotationAroundAnimation.h"

#include "engine/core/Time.h"
#include "engine/math/Rotation.h"
#include "engine/objects/Transform.h"

void RotationAroundAnimation::Start() {
  const float sign = invert ? -1.0f : 1.0f;
  if (aroundX)
    direction = {sign, 0.0f, 0.0f};
  else if (aroundY)
    direction = {0.0f, sign, 0.0f};
  else if (aroundZ)
    direction = {0.0f, 0.0f, sign};
}

void RotationAroundAnimation::Update() {
  engine::Transform* t = transform();
  t->SetLocalRotation(t->localRotation() * engine::Rotation::AngleAxis(speed * engine::Time::DeltaTime(), direction));
}
