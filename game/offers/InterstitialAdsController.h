#pragma once
// An older holder of the interstitial settings that nothing creates: when started it copies
// the stored interstitial settings and waits out their display time.

#include "engine/objects/Component.h"
#include "engine/objects/Routine.h"

class InterstitialAdsController : public engine::Component {
 public:
  void Start() override;

  float displayTime = 30.0f;  // seconds
  bool isInterstitialEnabled = true;
  int spendingsLimit = 0;
  int sessionCount = 3;
  // The display-time wait has ended.
  bool waitEnded = false;

 private:
  engine::Routine WaitForDisplayTime();
};
