#pragma once
// A walking route as a copyable value: its corners from the start to the end. The farm's
// ground is flat and open, so a computed path is the straight line from where the agent
// stood to the destination. An agent given a path walks from where it is now to the
// corners after the first, so a path computed by one agent serves any other.

#include <vector>

#include <glm/vec3.hpp>

namespace engine {

enum class NavPathStatus { PathComplete, PathPartial, PathInvalid };

class NavPath {
 public:
  std::vector<glm::vec3> corners;
  NavPathStatus status = NavPathStatus::PathInvalid;

  void ClearCorners() {
    corners.clear();
    status = NavPathStatus::PathInvalid;
  }
  bool IsUsable() const { return !corners.empty() && status != NavPathStatus::PathInvalid; }
  glm::vec3 End() const { return corners.empty() ? glm::vec3(0.0f) : corners.back(); }
};

}  // namespace engine
