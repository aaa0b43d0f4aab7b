#pragma once
// The island's castle: it stands from the start (level 1) and may only be raised while no
// other building is below its level.

#include "game/progression/BaseExpansionController.h"

class CastleController : public BaseExpansionController {
 public:
  std::string LevelSaveKey() const override { return "CastleLevel"; }
  float PanXPosition() const override { return 12.0f; }
  BaseBuildingType Type() const override { return BaseBuildingType::Castle; }
  std::string AnalyticsName() const override { return "Castle"; }
  // The castle starts built: its stored level defaults to 1.
  void LoadState() override { ReadStoredLevel(1); }
};
