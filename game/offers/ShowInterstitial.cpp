/*
 * Starts one endless coroutine; each pass counts the attempt before asking the facade, so a
 * refused request still counts.
 */
#include "game/offers/ShowInterstitial.h"

#include "game/offers/HCController.h"

void ShowInterstitial::Start() { StartCoroutine(ShowInterstitialAfterDelay()); }

engine::Routine ShowInterstitial::ShowInterstitialAfterDelay() {
  co_await engine::WaitForSeconds(kFirstDelay);
  for (;;) {
    ++attempts;
    HCController::Instance()->ShowInterstitialAds();
    co_await engine::WaitForSeconds(kInterval);
  }
}
