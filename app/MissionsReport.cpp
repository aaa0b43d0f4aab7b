/*
 * Builds one JSON object from live game state, reached through pointers that may each be null. A
 * missing controller gives a neutral value (0, false, an empty string or an empty array) instead
 * of dropping its key, so once the game is loaded a reader finds the same keys in the same order.
 * The figures are gathered in a local object and moved into the report in the last step.
 */
#include <algorithm>
#include <vector>

#include "app/GameReport.h"
#include "game/core/GameController.h"
#include "game/progression/MissionController.h"
#include "game/progression/MissionModel.h"
#include "game/ui/HudMissionBarController.h"
#include "game/ui/HudPanelViewController.h"
#include "game/ui/MissionCompletedView.h"
#include "game/ui/MissionNotificationModel.h"
#include "game/ui/NotificationController.h"
#include "game/ui/ViewController.h"

namespace app {

// "missions": the current id, whether the chain is finished, the current mission's progress
// (null with none), the ids done (ascending), the HUD bar's line, the ids of the finished
// missions listed as bubbles (in list order) and the rewards collected in the run.
void AppendMissionFigures(nlohmann::ordered_json& report) {
  if (!GameLoaded()) return;
  GameController& game = GameController::SharedInstance();
  const MissionController* missions = game.missionController.Get();
  nlohmann::ordered_json figures;
  figures["current"] = missions ? missions->currentMissionId : 0;
  figures["finished"] = missions ? missions->AllMissionCompleted() : false;
  if (missions && missions->GetCurrentMission())
    figures["value"] = missions->GetCurrentMission()->CurrentValue;
  else
    figures["value"] = nullptr;
  std::vector<int> accomplished;
  if (missions)
    for (const auto& model : missions->missionList)
      if (model->Accomplished) accomplished.push_back(model->Data.Id);
  // The order of `missionList` is not relied on: sorting keeps the output stable for comparisons.
  std::sort(accomplished.begin(), accomplished.end());
  figures["accomplished"] = accomplished;
  const ViewController* views = game.viewController.Get();
  // A null at one step is passed down to the next, so a missing view controller, panel or bar ends
  // in the same empty line.
  const HudPanelViewController* hud = views ? views->hudPanelViewController.Get() : nullptr;
  const HudMissionBarController* bar = hud ? hud->MissionBar() : nullptr;
  figures["bar"] = bar ? bar->newText : std::string();
  nlohmann::ordered_json listed = nlohmann::ordered_json::array();
  if (const NotificationController* notifications = game.notificationController.Get())
    for (const auto& model : notifications->notificationList())
      if (const auto* mission = dynamic_cast<const MissionNotificationModel*>(model.get()))
        listed.push_back(mission->mModel ? mission->mModel->Data.Id : 0);
  figures["listed"] = std::move(listed);
  nlohmann::ordered_json collected = nlohmann::ordered_json::array();
  for (const auto& reward : MissionCompletedView::CollectedRewards())
    collected.push_back({{"id", reward.id}, {"type", ToString(reward.type)}, {"amount", reward.amount}});
  figures["collected"] = std::move(collected);
  report["missions"] = std::move(figures);
}

}  // namespace app
