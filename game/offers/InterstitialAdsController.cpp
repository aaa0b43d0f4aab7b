/*
 * Copies the interstitial settings once at start, then lets a single coroutine set waitEnded.
 */
#include "game/offers/InterstitialAdsController.h"

#include "game/core/Configs.h"

void InterstitialAdsController::Start() {
  // Minutes become seconds, 2 giving 120, before the coroutine reads them.
  displayTime = Configs::InterstitialDisplayTime() * 60.0f;
  isInterstitialEnabled = Configs::IsInterstitialEnabled();
  spendingsLimit = Configs::InterstitialSpendingsLimit();
  sessionCount = Configs::InterstitialSessionCount();
  StartCoroutine(WaitForDisplayTime());
}

engine::Routine InterstitialAdsController::WaitForDisplayTime() {
  co_await engine::WaitForSeconds(displayTime);
  waitEnded = true;
}
