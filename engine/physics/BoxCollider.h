#pragma once
// A box volume: `size` in the object's local units around `center`, turned and scaled with
// the object. Ray casts and overlaps treat it as the oriented box it is.

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  glm::vec3 size{1.0f};

  ColliderShape WorldShape() const override;
};

}  // namespace engine
