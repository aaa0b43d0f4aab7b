#pragma once
// Screenshots of the island. Stand-in until sharing arrives: its calls are recorded.

#include "game/core/StandInCalls.h"

class IsoExpansionScreenShotController {
 public:
  IsoExpansionScreenShotController() { StandInCalls::Record("IsoExpansionScreenShotController()"); }
  void Initialize() { StandInCalls::Record("IsoExpansionScreenShotController.Initialize"); }
};
