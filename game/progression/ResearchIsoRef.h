#pragma once
// The research centre's building templates by level, set by the scene: one template path
// per building level, 1 to 8.

#include <string>

#include "engine/objects/Component.h"

class ResearchIsoRef : public engine::Component {
 public:
  std::string ResearchCenterLevel1, ResearchCenterLevel2, ResearchCenterLevel3, ResearchCenterLevel4;
  std::string ResearchCenterLevel5, ResearchCenterLevel6, ResearchCenterLevel7, ResearchCenterLevel8;
};
