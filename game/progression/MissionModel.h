#pragma once
// A mission's runtime record, as the completion event carries it. Stand-in until missions
// arrive: it holds the mission's table row, whose Id the listeners read.

#include <utility>

#include "game/core/MissionData.h"

class MissionModel {
 public:
  MissionModel() = default;
  explicit MissionModel(MissionData data) : Data(std::move(data)) {}

  MissionData Data;
};
