#include "app/GameReport.h"

#include <memory>

#include "game/core/GameController.h"
#include "game/core/RewardType.h"
#include "game/offers/VideoAdsController.h"
#include "game/ui/AdsNotificationModel.h"
#include "game/ui/NotificationController.h"

namespace app {

// "videoOffers": the offer listed in its bubble (null when none: kind, quantity and the
// sponsor's id or null), the offers collected in this run in order, and the lifetime count of
// videos watched.
void AppendVideoOfferFigures(nlohmann::ordered_json& report) {
  if (!GameLoaded()) return;
  GameController& game = GameController::SharedInstance();
  const VideoAdsController* videos = game.videoAdsController.Get();
  nlohmann::ordered_json figures;
  figures["offer"] = nullptr;
  if (const NotificationController* notifications = game.notificationController.Get())
    for (const auto& model : notifications->notificationList())
      if (const auto* offer = dynamic_cast<const AdsNotificationModel*>(model.get())) {
        nlohmann::ordered_json sponsor = nullptr;
        if (offer->sponsorData) sponsor = offer->sponsorData->id;
        figures["offer"] = {{"kind", ToString(offer->rewardType)}, {"quantity", offer->quantity}, {"sponsor", sponsor}};
        break;
      }
  nlohmann::ordered_json collected = nlohmann::ordered_json::array();
  if (videos)
    for (const auto& reward : videos->collected)
      collected.push_back({{"kind", ToString(reward.kind)}, {"quantity", reward.quantity}});
  figures["collected"] = std::move(collected);
  figures["lifetime"] = videos ? videos->adsWatchedLifeTime : 0;
  report["videoOffers"] = std::move(figures);
}

}  // namespace app
