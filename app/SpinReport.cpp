#include "app/GameReport.h"

#include "game/core/GameController.h"
#include "game/farm/IsoController.h"
#include "game/farm/SiloApplicationController.h"
#include "game/offers/SpinWheelController.h"

namespace app {

// "spin": the credits held, the spins ever made, the current weights by prize (null before
// they are built) and the last prize.
void AppendSpinFigures(nlohmann::ordered_json& report) {
  if (!GameLoaded()) return;
  const SpinWheelController* spin = GameController::SharedInstance().spinWheelController.Get();
  nlohmann::ordered_json figures;
  figures["credits"] = spin ? spin->spinCount : 0;
  figures["lifetime"] = spin ? spin->lifetimeSpinCount : 0;
  if (spin && spin->probabilities) {
    nlohmann::ordered_json weights = nlohmann::ordered_json::array();
    for (float w : *spin->probabilities) weights.push_back(double(w));
    figures["weights"] = std::move(weights);
  } else {
    figures["weights"] = nullptr;
  }
  figures["prize"] = spin ? double(spin->generatedReward) : 2.0;
  report["spin"] = std::move(figures);
}

// "payoutSwitch": the silos' switch (`silosEnabled`), whether the time-away payout is on;
// null before its handler exists.
void AppendPayoutSwitchFigures(nlohmann::ordered_json& report) {
  if (!GameLoaded()) return;
  const IsoController* world = GameController::SharedInstance().isoController.Get();
  const SiloApplicationController* handler = world ? world->siloApplicationController.Get() : nullptr;
  if (handler)
    report["payoutSwitch"] = handler->silosEnabled;
  else
    report["payoutSwitch"] = nullptr;
}

}  // namespace app
