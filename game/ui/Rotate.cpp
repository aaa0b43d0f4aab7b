/*
 * Each frame multiplies the object's local rotation by a small Euler turn scaled by frame time,
 * whatever the frame rate.
 */
#include "game/ui/Rotate.h"

#include "engine/core/Time.h"
#include "engine/math/Rotation.h"
#include "engine/objects/Transform.h"

void Rotate::Update() {
  engine::Transform* t = transform();
  t->SetLocalRotation(t->localRotation() *
                      engine::Rotation::Euler(rotationAxis * rotationSpeed * engine::Time::DeltaTime()));
}
