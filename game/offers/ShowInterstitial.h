#pragma once
// A scene component that asks the ad facade for an interstitial one second after it starts
// and then every 20 seconds. No object of the game carries it.

#include "engine/objects/Component.h"
#include "engine/objects/Routine.h"

class ShowInterstitial : public engine::Component {
 public:
  static constexpr double kFirstDelay = 1.0;
  static constexpr double kInterval = 20.0;

  void Start() override;
  // How often the facade was asked (shown or refused).
  int attempts = 0;

 private:
  engine::Routine ShowInterstitialAfterDelay();
};
