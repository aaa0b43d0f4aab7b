#include "engine/nav/NavSurface.h"

#include <algorithm>
#include <cmath>

#include "engine/objects/Transform.h"

namespace engine {

std::vector<const NavSurface*>& NavSurface::Live() {
  static std::vector<const NavSurface*> live;
  return live;
}

bool NavSurface::Contains(const glm::vec3& world) const {
  if (!transform()) return false;
  // Local coordinates drop the distance along the plane's normal into local y, which is not
  // looked at; a small margin keeps points placed exactly on an edge inside after rounding.
  glm::vec3 local = transform()->InverseTransformPoint(world);
  if (!std::isfinite(local.x) || !std::isfinite(local.z)) return false;
  constexpr float kEdge = 1e-4f;
  float halfX = std::abs(size.x) * 0.5f + kEdge;
  float halfZ = std::abs(size.y) * 0.5f + kEdge;
  return std::abs(local.x - center.x) <= halfX && std::abs(local.z - center.y) <= halfZ;
}

bool NavSurface::IsOnSurface(const glm::vec3& world) {
  for (const NavSurface* surface : Live())
    if (surface->Contains(world)) return true;
  return false;
}

void NavSurface::OnEnable() { Live().push_back(this); }

void NavSurface::OnDisable() {
  auto& live = Live();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

}  // namespace engine
