#include "app/GameReport.h"

#include "game/core/GameController.h"
#include "game/online/NewsController.h"
#include "game/progression/LevelProgressionController.h"
#include "game/ui/NotificationController.h"
#include "game/ui/NotificationType.h"

namespace app {

// "news": the next news number of the current wool level, and whether a news bubble is
// listed.
void AppendNewsFigures(nlohmann::ordered_json& report) {
  if (!GameLoaded()) return;
  GameController& gc = GameController::SharedInstance();
  const LevelProgressionController* levels = gc.levelProgressionController.Get();
  const NotificationController* bubbles = gc.notificationController.Get();
  report["news"] = {
      {"next", NewsController::StoredNewsCount(levels ? levels->WoolLevel() : 1)},
      {"listed", bubbles && bubbles->NotificationAddedCount(NotificationType::NewsNotification) > 0}};
}

}  // namespace app
