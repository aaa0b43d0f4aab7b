#include "app/GameReport.h"

#include "game/core/GameController.h"
#include "game/offers/InterstitialController.h"

namespace app {

// "interstitialRules": whether the HUD's rewarded-interstitial icon is up, and the clone
// multiplier the interstitial reward last set (1 before any reward).
void AppendInterstitialFigures(nlohmann::ordered_json& report) {
  if (!GameLoaded()) return;
  const InterstitialController* rules = GameController::SharedInstance().interstitialController.Get();
  nlohmann::ordered_json figures;
  figures["icon"] = rules ? rules->IconShown() : false;
  figures["multiplier"] = rules ? rules->CurrentMultiplier() : 1;
  report["interstitialRules"] = std::move(figures);
}

}  // namespace app
