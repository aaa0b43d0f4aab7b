#pragma once
// A reward carried by a gift: its kind and quantity.

#include "game/core/RewardType.h"

struct Reward {
  RewardType rewardType = RewardType::Cash;
  double rewardQuantity = 0.0;
};
