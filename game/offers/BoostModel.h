#pragma once
// The record of one boost or warp, carried by the boost events of the hub. The controller
// owns one per kind and hands out references.

#include <optional>

#include "engine/core/DateTime.h"
#include "game/offers/BoostType.h"

class BoostModel {
 public:
  BoostModel() = default;
  BoostModel(BoostType t, bool active, std::optional<float> v = std::nullopt) : type(t), isActive(active), value(v) {}

  // boostTime seconds minus the time since the start (now from the wall clock); negative
  // once the boost has run out.
  engine::TimeSpan GetRemainingTime() const {
    return engine::TimeSpan::FromSeconds(boostTime) - (engine::DateTime::Now() - timeWhenStarted);
  }

  BoostType type = BoostType::UnlimitedSheepForWool;
  bool isActive = false;  // warps are never active
  engine::DateTime timeWhenStarted;
  float boostTime = 0.0f;       // the full duration, seconds
  std::optional<float> value;   // the cash multiplier of a double-cash boost, when given
};
