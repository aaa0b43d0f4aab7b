#include "app/GameReport.h"

#include "game/core/GameController.h"
#include "game/offers/DailyRewardController.h"

namespace app {

// "dailyGift": whether the gift is available (24 hours since the claim) and announced, the
// chosen gift's amount (null while none is chosen) and the seconds since the last claim.
void AppendDailyGiftFigures(nlohmann::ordered_json& report) {
  if (!GameLoaded()) return;
  DailyRewardController* gift = GameController::SharedInstance().dailyRewardController.Get();
  nlohmann::ordered_json figures;
  figures["available"] = gift ? gift->IsDailyBonusAvailable() : false;
  figures["announced"] = gift ? gift->notified : false;
  if (gift && gift->CurrentReward())
    figures["amount"] = gift->CurrentReward()->rewardAmount;
  else
    figures["amount"] = nullptr;
  figures["sinceClaim"] = gift ? RoundedSeconds(gift->GetTimePassed().TotalSeconds()) : 0.0;
  report["dailyGift"] = std::move(figures);
}

}  // namespace app
