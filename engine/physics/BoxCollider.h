#pragma once
// A box volume: `size` in the object's local units around `center`, turned and scaled with
// the object. Ray casts and overlaps treat it as the oriented box it is.

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  glm::vec3 size{1.0f};

  BoxCollider() : Collider(Volume::Box) {}
  ColliderShape WorldShape() const override;

 private:
  friend class Collider;
  // What the volume is built from, besides the transform.
  struct Settings {
    glm::vec3 center, size;
  };
  Settings ShapeSettings() const { return {center, size}; }
};

class GameObject;

// Adds a box collider to the object fitted round its shapes and its children's, in its own
// space (the unit box at its origin when it has none).
BoxCollider* AddBoxColliderAroundShapes(GameObject& object);

}  // namespace engine
