#pragma once
// The reward effects layer. Stand-in until the UI shell arrives: rewards are credited at once (no fly-in).

#include "game/core/RewardType.h"
#include "engine/objects/Component.h"
#include "game/core/StandInCalls.h"

class RewardViewController : public engine::Component {
 public:
  // Credits the quantity at once: cash through CurrencyController::AddCash, golden wool,
  // spirit wool, golden biscuits as a whole number, any other type as builder orbs.
  void AnimateReward(double quantity, RewardType type);
  void AnimateGoldenWoolReward(double quantity) { AnimateReward(quantity, RewardType::GoldenWool); }
};
