#pragma once
// The card gacha. Stand-in until it arrives: its calls are recorded.

#include <string>

#include "engine/objects/Component.h"
#include "game/core/StandInCalls.h"

class F2PController : public engine::Component {
 public:
  void Initialize() { StandInCalls::Record("F2PController.Initialize"); }
  void TriggerFire(int triggerPoint) { (void)triggerPoint; StandInCalls::Record("F2PController.TriggerFire"); }
  void PurchaseSuccessfull() { StandInCalls::Record("F2PController.PurchaseSuccessfull"); }
  // Whether a trigger would fire now, and the golden wool under which a refused epic
  // research fires one; never armed until the gacha arrives (tests arm it).
  bool triggerReadyToFire = false;
  double goldenWoolLimitForResearch = 0;
  // No discount runs: the shop index asked for, and no percent off.
  int GetIndexIfDiscountAvailable(int index) const { return index; }
  int GetDiscount(int rewardType, int level) const { (void)rewardType, (void)level; return 0; }
  std::string discountTimer;
  bool isDiscountAvailable = false;
  int rewardClaimType = 0;
  int siloDiscountLevel = 1;
};
