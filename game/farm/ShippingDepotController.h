#pragma once
// The shipping depot and its fleet. // Placeholder until its feature lands in this issue.

#include <map>
#include <string>

#include <glm/vec3.hpp>

#include "engine/objects/Component.h"

class ShippingDepotController : public engine::Component {
 public:
  void CreateVehicles() {}
  void ResetState() {}
  std::map<std::string, std::string> GetUserState() const { return {}; }
  double GetMaxShippingRate() const { return 0; }
  void CheckToGenerateWarning(double woolPerMinute) { (void)woolPerMinute; }
  int GetBuildingLevel() const { return 1; }
  glm::vec3 GetShippingStayPointForCurrentLevel() const { return glm::vec3(0.0f); }
};
