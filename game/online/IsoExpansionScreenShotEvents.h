#pragma once
// The island screenshot's trigger channel: the island HUD's camera button raises it with
// false. It lives for the whole process; ResetAllChannels empties it with the hub before a
// reload.

#include "engine/core/Event.h"

class IsoExpansionScreenShotEvents {
 public:
  static inline constinit engine::Event<bool> ScreenShotEvent;

  static void ResetAllChannels() { ScreenShotEvent.Clear(); }
};
