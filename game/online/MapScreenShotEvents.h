#pragma once
// The farm screenshot's trigger channel: raised with true by a prestige and with false by a
// wool-level move. It lives for the whole process; ResetAllChannels empties it with the hub
// before a reload.

#include "engine/core/Event.h"

class MapScreenShotEvents {
 public:
  static inline constinit engine::Event<bool> ScreenShotEvent;

  static void ResetAllChannels() { ScreenShotEvent.Clear(); }
};
