#pragma once
// Walkable ground for navigation agents: a rectangle on the plane of its transform (local
// x and z, centred on `center`, `size` wide and deep in local units, so the transform's
// scale and rotation apply). A point is on a surface when its projection onto that plane
// along the plane's normal falls inside the rectangle, edges included; its height over the
// plane is not used, as agents do not use the height of destinations either.
//
// While at least one surface is active and enabled, agents refuse destinations that lie on
// none of them; with no surface at all, the whole plane is walkable.

#include <cstddef>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/objects/Component.h"

namespace engine {

class NavSurface : public Component {
 public:
  NavSurface() = default;
  explicit NavSurface(const glm::vec2& size, const glm::vec2& center = glm::vec2(0.0f)) : size(size), center(center) {}

  glm::vec2 size{10.0f, 10.0f};  // local x by local z
  glm::vec2 center{0.0f};        // local x and z of the rectangle's middle

  // Whether `world` lies on this surface (also while the surface is switched off).
  bool Contains(const glm::vec3& world) const;

  // Whether any surface is active and enabled.
  static bool AnySurface() { return !Live().empty(); }
  // Whether `world` lies on some active and enabled surface.
  static bool IsOnSurface(const glm::vec3& world);
  // True where an agent may walk to: anywhere while no surface exists, else on a surface.
  static bool IsWalkable(const glm::vec3& world) { return !AnySurface() || IsOnSurface(world); }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  static std::vector<const NavSurface*>& Live();
};

}  // namespace engine
