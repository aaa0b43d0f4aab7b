#pragma once
// Screenshots of the farm. Stand-in until sharing arrives: its calls are recorded.

#include "game/core/StandInCalls.h"

class MapScreenShotController {
 public:
  MapScreenShotController() { StandInCalls::Record("MapScreenShotController()"); }
  void Initialize() { StandInCalls::Record("MapScreenShotController.Initialize"); }
};
