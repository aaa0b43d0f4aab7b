#pragma once
// The trophy cabinet's static channels.

#include "engine/core/Event.h"

class TrophyCabnetEvents {
 public:
  static inline constinit engine::Event<double> UpdateTrophies;  // running sheep
  static inline constinit engine::Event<> StartTrophyCabnet;

  static void ResetAllChannels() {
    UpdateTrophies.Clear();
    StartTrophyCabnet.Clear();
  }
};
