#pragma once
// The trophy cabinet's static channels, and the cabinet panel's two buttons.

#include "engine/core/Event.h"
#include "engine/objects/Component.h"

class TrophyCabnetEvents : public engine::Component {
 public:
  static inline constinit engine::Event<double> UpdateTrophies;  // running sheep
  static inline constinit engine::Event<> StartTrophyCabnet;

  static void ResetAllChannels() {
    UpdateTrophies.Clear();
    StartTrophyCabnet.Clear();
  }

  // The panel's close button: the tab panel's own close button comes back, the open tab
  // closes and the cabinet knows its panel is shut.
  void Close();
  // The panel's info button.
  void OpenInfo();
};
