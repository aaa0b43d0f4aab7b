/*
 * Turns each mission completion into two independent checks, which may ask the notification
 * controller for a bubble. Each check is gated by its own flag, loaded from the database on
 * construction. The Shown methods set a flag in memory and in the database together, so the bubble
 * stops both for this run and after the next load.
 */
#include "game/farm/MapNotificationsController.h"

#include "game/core/Constants.h"
#include "game/core/DatabaseManager.h"
#include "game/core/EventManager.h"
#include "game/core/GameController.h"
#include "game/offers/PermitShopController.h"
#include "game/progression/MissionModel.h"
#include "game/ui/NotificationController.h"

MapNotificationsController::MapNotificationsController() {
  EventManager::MissionCompletionNotification.Subscribe(this,
                                                        &MapNotificationsController::HandleMissionCompletedNotification);
  dragonDenOpened = DatabaseManager::GetBool(Constants::DragonDenOpened, false);
  permitShopOpened = DatabaseManager::GetBool(Constants::PermitShopOpened, false);
}

MapNotificationsController::~MapNotificationsController() {
  // An abandoned load drops this controller; its handler must not outlive it.
  EventManager::MissionCompletionNotification.Unsubscribe(
      this, &MapNotificationsController::HandleMissionCompletedNotification);
}

void MapNotificationsController::HandleMissionCompletedNotification(MissionModel& mModel) {
  CheckToShowDragonDenViewNotification(mModel.Data.Id);
  CheckToShowPermitShopViewNotification(mModel.Data.Id);
}

void MapNotificationsController::CheckToShowDragonDenViewNotification(int missionId) {
  // With the threshold at 4, mission 3 returns here and mission 4 goes on. Showing the bubble does
  // not set the flag, so later completions ask again until DragonDenShown runs.
  if (missionId < kFirstMissionWithIntroductions || dragonDenOpened) return;
  GameController::SharedInstance().notificationController->HandleDragonDenNotification();
}

void MapNotificationsController::CheckToShowPermitShopViewNotification(int missionId) {
  if (missionId < kFirstMissionWithIntroductions || permitShopOpened) return;
  GameController& game = GameController::SharedInstance();
  // Having bought a permit also suppresses the bubble, but leaves permitShopOpened unchanged, so
  // this is looked up again at the next completion.
  if (game.permitShopController->boughtAnyPermit) return;
  game.notificationController->HandlePermiShopNotification();
}

void MapNotificationsController::DragonDenShown() {
  dragonDenOpened = true;
  DatabaseManager::SetBool(Constants::DragonDenOpened, true);
}

void MapNotificationsController::PermitShopShown() {
  permitShopOpened = true;
  DatabaseManager::SetBool(Constants::PermitShopOpened, true);
}
