#pragma once
// One row of "[MISSIONS TABLE]": a mission, what it counts and what it pays.

#include <string>

#include "game/core/MissionType.h"
#include "game/core/RewardType.h"

struct MissionData {
  int Id = 0;
  double TargetValue = 0;
  bool Passive = false;
  std::string Description;
  ::RewardType RewardType = ::RewardType::Cash;
  double RewardQuantity = 0;
  MissionType Type = MissionType(0);

  // "MissionData[Id=..,TargetValue=..,Passive=True|False,Description=..,RewardType=<name>,
  // RewardQuantity=..,Type=<name>]", numbers in the current culture; for logs.
  std::string ToString() const;
};
