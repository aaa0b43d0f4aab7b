#pragma once
// The gift van: made for one run, it drops a gift box at its stay point and is destroyed
// after it leaves the road.

#include <string>

#include "engine/objects/Routine.h"
#include "game/core/RewardType.h"
#include "game/farm/BaseVehicleController.h"

class DeliveryVehicleController : public BaseVehicleController {
 public:
  void UpdateRewardData(RewardType type, double quantity);
  void ResetState() override;
  void DoStayStartAction() override;
  void DoStayEndAction() override {}

  // The gift box's template path (engine::Templates).
  std::string deliveryItemTemplate;
  RewardType rewardType = RewardType::Cash;
  double rewardquantity = 0.0;

 private:
  engine::Routine PlayDeliveryAnimation();
};
