#pragma once
// Base of the box and sphere colliders: a volume on a game object that ray casts hit,
// that stops rigid bodies (solid) or reports what enters it (trigger). The volume follows
// the object's transform; `center` is in the object's local space. A collider belongs to
// the rigid body on its object or the nearest ancestor, like the parts of one vehicle.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include <glm/vec3.hpp>

#include "engine/objects/Component.h"
#include "engine/objects/Transform.h"
#include "engine/core/Bounds.h"
#include "engine/physics/ColliderShape.h"
#include "engine/render/Camera.h"

namespace engine {

class Rigidbody;
struct RaycastHit;

class Collider : public Component {
 public:
  bool isTrigger = false;
  glm::vec3 center{0.0f};
  // Sliding friction against other colliders (the two values are averaged); no bounce.
  float friction = 0.6f;

  // World-space axis-aligned bounds of the volume.
  Bounds bounds() const;
  // The body this collider moves with: on its object or the nearest ancestor, or null.
  Rigidbody* attachedRigidbody() const;
  // This collider alone; a ray starting inside does not hit it.
  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;
  // The point of the volume nearest to `position` (itself when inside).
  glm::vec3 ClosestPoint(const glm::vec3& position) const;

  // The volume in world space, as the transform places it now.
  virtual ColliderShape WorldShape() const = 0;
  // The same volume, read in place from the kept one while that still holds: the physics
  // step asks this of every collider in every step, and most of them stand still. Valid
  // until the collider is next asked for its volume.
  const ColliderShape& Shape() const;

 protected:
  // The volumes this layer builds; Shape() checks their kept copy without a virtual call.
  enum class Volume : unsigned char { Other, Box, Sphere };
  Collider() = default;
  explicit Collider(Volume volume) : volume_(volume) {}
  // The physics step asks for every collider's volume in every step, and most colliders
  // stand still: the last volume is kept with the transform's placement stamp and the
  // settings it was built from (compared bit for bit, so a shape is never taken for one
  // built from other numbers), and handed back while neither changed.
  struct ShapeCache {
    std::uint64_t stamp = 0;
    unsigned char settings[32] = {};
    ColliderShape shape;
  };
  // `Settings` is a plain struct of the numbers the volume is built from; its size is known
  // here, so the bitwise compare comes down to a few loads instead of a library call.
  template <class Settings, class Build>
  ColliderShape CachedShape(const Settings& settings, Build&& build) const;
  // Whether the kept volume was built from these settings where the transform stands now.
  template <class Settings>
  bool CacheHolds(const Transform* t, const Settings& settings) const;
  mutable ShapeCache shapeCache_;
  Volume volume_ = Volume::Other;

 private:
  // Shape() when the kept volume no longer holds; apart, so the common path stays short.
  const ColliderShape& RebuildShape() const;
  void OnEnable() override;
  void OnDisable() override;
};

template <class Settings>
bool Collider::CacheHolds(const Transform* t, const Settings& settings) const {
  static_assert(sizeof(Settings) <= sizeof(ShapeCache::settings));
  static_assert(std::is_trivially_copyable_v<Settings>);
  const std::uint64_t stamp = t ? t->PlacementStamp() : 0;
  return stamp != 0 && stamp == shapeCache_.stamp && std::memcmp(&settings, shapeCache_.settings, sizeof(Settings)) == 0;
}

template <class Settings, class Build>
ColliderShape Collider::CachedShape(const Settings& settings, Build&& build) const {
  const Transform* t = transform();
  if (!t) return build(nullptr);
  if (CacheHolds(t, settings)) return shapeCache_.shape;
  ColliderShape shape = build(t);
  shapeCache_.shape = shape;
  shapeCache_.stamp = t->PlacementStamp();  // building it worked the placement out
  std::memcpy(shapeCache_.settings, &settings, sizeof(Settings));
  return shape;
}

}  // namespace engine
