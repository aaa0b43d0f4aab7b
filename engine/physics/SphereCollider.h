#pragma once
// A ball volume of `radius` around `center`; the radius grows with the object's largest
// scale, so a squashed object keeps a round collider.

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;

  ColliderShape WorldShape() const override;
};

}  // namespace engine
