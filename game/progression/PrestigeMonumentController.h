#pragma once
// The prestige monument, placed in the scene. Its behaviour comes with its feature.

#include <string>
#include <vector>

#include "engine/objects/Component.h"

class PrestigeMonumentController : public engine::Component {
 public:
  // The building's template path by monument level from 0, set by the scene.
  std::vector<std::string> buildingTemplates;
};
