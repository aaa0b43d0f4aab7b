#pragma once
// The island picture's keeper: the farm's keeper, except that a new picture opens the
// island's share view at once (no bubble) and a share pays nothing.

#include "game/online/MapScreenShotController.h"

class IsoExpansionScreenShotController : public MapScreenShotController {
 public:
  // Always 0: the settings and the prestige flag are kept but not used.
  double RewardValue() override;
  // Opens "IsoExpansionScreenShotView" with the bounce transition.
  void FireScreenShotNotification() override;
  // Clears the ready flag only.
  void AddReward() override;

 protected:
  engine::Event<bool>& Channel() override;
};
