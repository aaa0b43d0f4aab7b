#pragma once
// The interstitial rules. Stand-in until ads arrive: its calls are recorded.

#include "game/core/StandInCalls.h"

class InterstitialController {
 public:
  InterstitialController() { StandInCalls::Record("InterstitialController()"); }
  void LoadData() { StandInCalls::Record("InterstitialController.LoadData"); }
  // No rewarded interstitial is ever ready yet.
  bool ShowRewardedInterstitialAd() {
    StandInCalls::Record("InterstitialController.ShowRewardedInterstitialAd");
    return false;
  }
};
