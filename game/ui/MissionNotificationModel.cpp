/*
 * Stores a mission notification as its mission's id and finds the mission again on load. SaveState
 * and LoadState build the same key from the position, so a notification has to be loaded with the
 * index it was saved under.
 */
#include "game/ui/MissionNotificationModel.h"

#include <string>
#include <utility>

#include "game/core/Constants.h"
#include "game/core/DatabaseManager.h"
#include "game/core/GameController.h"
#include "game/progression/MissionController.h"
#include "game/progression/MissionModel.h"

namespace {

std::string Key(int index) { return "MissionIDNotification" + std::to_string(index); }

}  // namespace

MissionNotificationModel::MissionNotificationModel() {
  type = NotificationType::MissionCompletedNotification;
  viewType = NotificationViewType::MissionCompletedView;
  bgColor = Constants::MissionNotificationColor;
}

MissionNotificationModel::MissionNotificationModel(std::shared_ptr<MissionModel> mission) : MissionNotificationModel() {
  mModel = std::move(mission);
}

// A notification without a mission stores 0, the same value LoadState reads when the key is
// absent.
void MissionNotificationModel::SaveState(int index) { DatabaseManager::SetInt(Key(index), mModel ? mModel->Data.Id : 0); }

void MissionNotificationModel::LoadState(int index) {
  const int id = DatabaseManager::GetInt(Key(index), 0);
  // Cleared before the lookup, so the record does not keep an older mission when there is no game
  // or mission controller to ask.
  mModel = nullptr;
  if (!GameController::HasSharedInstance()) return;
  if (const MissionController* missions = GameController::SharedInstance().missionController.Get())
    mModel = missions->GetMissionById(id);
}
