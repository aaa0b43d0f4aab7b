#pragma once
// One row of "[HOUSE POSITIONS]", "[SHIPPING DEPOT POSITIONS]" or "[RESEARCH CENTER
// POSITIONS]": where a building's model of that level stands (rotation as Euler angles in
// degrees) and where its warning marker goes. `vehicleStayLocalPosition` is the depot's
// stop for delivery vehicles and stays zero for the other buildings.

#include <glm/vec3.hpp>

struct PositionData {
  int level = 0;
  glm::vec3 position{0.0f};
  glm::vec3 rotation{0.0f};
  glm::vec3 warningPosition{0.0f};
  glm::vec3 warningRotation{0.0f};
  glm::vec3 vehicleStayLocalPosition{0.0f};
};
