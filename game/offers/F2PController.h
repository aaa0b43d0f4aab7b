#pragma once
// The card gacha. Stand-in until it arrives: its calls are recorded.

#include "engine/objects/Component.h"
#include "game/core/StandInCalls.h"

class F2PController : public engine::Component {
 public:
  void Initialize() { StandInCalls::Record("F2PController.Initialize"); }
  void TriggerFire(int triggerPoint) { (void)triggerPoint; StandInCalls::Record("F2PController.TriggerFire"); }
  bool isDiscountAvailable = false;
  int rewardClaimType = 0;
  int siloDiscountLevel = 1;
};
