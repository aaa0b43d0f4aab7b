/*
 * Gives the shared building logic the den's identity as fixed answers to its virtual queries.
 */
#pragma once
// The island's dog den.

#include "game/progression/BaseExpansionController.h"

class DragonNestController : public BaseExpansionController {
 public:
  // IsoMapExpansionController::GetUserState reads this same key.
  std::string LevelSaveKey() const override { return "DragonNestLevel"; }
  float PanXPosition() const override { return -3.0f; }
  BaseBuildingType Type() const override { return BaseBuildingType::Nest; }
  std::string AnalyticsName() const override { return "Den"; }
};
