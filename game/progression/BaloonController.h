/*
 * Supplies the balloon's save key, pan position, type and analytics name to the shared level and
 * model logic, whose behaviour it leaves unchanged.
 */
#pragma once
// The island's balloon.

#include "game/progression/BaseExpansionController.h"

class BaloonController : public BaseExpansionController {
 public:
  std::string LevelSaveKey() const override { return "BaloonLevel"; }
  float PanXPosition() const override { return -2.5f; }
  BaseBuildingType Type() const override { return BaseBuildingType::Balloon; }
  std::string AnalyticsName() const override { return "Baloon"; }
};
