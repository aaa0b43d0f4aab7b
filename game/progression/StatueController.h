#pragma once
// The island's statue, the building the island's first visit raises.

#include "game/progression/BaseExpansionController.h"

class StatueController : public BaseExpansionController {
 public:
  std::string LevelSaveKey() const override { return "StatueLevel"; }
  float PanXPosition() const override { return 8.0f; }
  BaseBuildingType Type() const override { return BaseBuildingType::Statue; }
  std::string AnalyticsName() const override { return "Statue"; }
};
