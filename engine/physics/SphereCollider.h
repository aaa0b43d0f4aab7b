#pragma once
// A ball volume of `radius` around `center`; the radius grows with the object's largest
// scale, so a squashed object keeps a round collider.

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;

  SphereCollider() : Collider(Volume::Sphere) {}
  ColliderShape WorldShape() const override;

 private:
  friend class Collider;
  // What the volume is built from, besides the transform.
  struct Settings {
    glm::vec3 center;
    float radius;
  };
  Settings ShapeSettings() const { return {center, radius}; }
};

}  // namespace engine
