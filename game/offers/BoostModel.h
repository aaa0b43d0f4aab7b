#pragma once
// The record of one boost, carried by the boost events of the hub.

#include <optional>

#include "engine/core/DateTime.h"
#include "game/offers/BoostType.h"

class BoostModel {
 public:
  BoostModel() = default;
  BoostModel(BoostType t, bool active, std::optional<float> v = std::nullopt) : type(t), isActive(active), value(v) {}

  BoostType type = BoostType::UnlimitedSheepForWool;
  bool isActive = false;
  engine::DateTime timeWhenStarted;
  float boostTime = 0.0f;       // seconds
  std::optional<float> value;   // the cash multiplier of a double-cash boost, when given
};
