#pragma once
// A mission's runtime record: its table row, its progress and whether it is done.

#include <string>
#include <utility>

#include "game/core/MissionData.h"

class MissionModel {
 public:
  MissionModel() = default;
  explicit MissionModel(MissionData data) : Data(std::move(data)) {}

  MissionData Data;
  // Progress in the units of the row's TargetValue; never clamped to the target.
  double CurrentValue = 0;
  // CurrentValue over TargetValue, clamped to 0..1 (0 for a target that is not positive).
  float PercentageAchived = 0;
  bool Accomplished = false;

  // Recomputes PercentageAchived from CurrentValue.
  void UpdatePercentage();
  // "MissionModel[CurrentValue=..,PercentageAchived=..,Accomplished=True|False], Data=<row>"; for logs.
  std::string ToString() const;
};
