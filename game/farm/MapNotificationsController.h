#pragma once
// Bubbles over the farm map. Stand-in until the cart arrives: its calls are recorded.

#include "game/core/StandInCalls.h"

class MapNotificationsController {
 public:
  MapNotificationsController() { StandInCalls::Record("MapNotificationsController()"); }
};
