/*
 * Answers four BaseExpansionController getters with constants and adds no state or logic, so all
 * other behaviour comes from the base class.
 */
#pragma once
// The island's temple.

#include "game/progression/BaseExpansionController.h"

class TempleController : public BaseExpansionController {
 public:
  std::string LevelSaveKey() const override { return "TempleLevel"; }
  float PanXPosition() const override { return 17.0f; }
  BaseBuildingType Type() const override { return BaseBuildingType::Temple; }
  std::string AnalyticsName() const override { return "Temple"; }
};
