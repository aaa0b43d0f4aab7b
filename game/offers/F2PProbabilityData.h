#pragma once
// One face-down card of the card gacha's deck: what it gives and its weight in the draw.

#include "game/offers/F2PRewardType.h"

struct F2PProbabilityData {
  F2PRewardType f2pRewardType = F2PRewardType::None;
  float probability = 0.0f;
};
