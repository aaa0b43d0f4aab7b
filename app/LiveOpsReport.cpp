#include "app/GameReport.h"

#include "game/core/Constants.h"
#include "game/core/DatabaseManager.h"
#include "game/core/GameController.h"
#include "game/online/LiveOpsContoller.h"

namespace app {

// "liveOps": whether an offer is available and claimed, the stored kind ("EventType") and
// the view's display kind, the multiplier and reward the tuned features read, the seconds
// left and whether the HUD shows the offer icon.
void AppendLiveOpsFigures(nlohmann::ordered_json& report) {
  if (!GameLoaded()) return;
  const LiveOpsContoller* liveOps = GameController::SharedInstance().liveOpsContoller.Get();
  if (!liveOps) return;
  report["liveOps"] = {{"available", liveOps->IsOfferAvailable()},
                       {"claimed", DatabaseManager::GetBool(Constants::OfferClaimed, false)},
                       {"kind", DatabaseManager::GetString(Constants::EventType, "none")},
                       {"display", liveOps->EventType()},
                       {"multiplier", liveOps->currentMultiplier},
                       {"reward", liveOps->simpleReward},
                       {"expiry", liveOps->expiryTime},
                       {"icon", liveOps->IconShown()}};
}

}  // namespace app
