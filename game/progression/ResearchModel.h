#pragma once
// The runtime state of one research row: its level and the factor that level gives.

#include <memory>

#include "game/core/ResearchData.h"

class ResearchModel {
 public:
  ResearchModel() = default;
  explicit ResearchModel(std::shared_ptr<ResearchData> data, int level = 0)
      : currentUpgradeLevel(level),
        currentUpgradefactor(data ? data->factor * static_cast<float>(level) : 0.0f),
        researchData(std::move(data)) {}

  int currentUpgradeLevel = 0;
  float currentUpgradefactor = 0.0f;  // the row's factor once per level
  std::shared_ptr<ResearchData> researchData;
};
