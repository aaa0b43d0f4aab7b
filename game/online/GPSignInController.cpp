/*
 * Decides when to offer the platform sign-in and keeps the player's answer. Both the last offered
 * level and the permission live in the save store, so they outlast a restart.
 */
#include "game/online/GPSignInController.h"

#include "engine/core/Log.h"
#include "game/core/DatabaseManager.h"
#include "game/core/GameController.h"
#include "game/online/ThirdPartyController.h"
#include "game/progression/LevelProgressionController.h"
#include "game/ui/NotificationController.h"

GPSignInController::GPSignInController() = default;

int GPSignInController::GpSignInNotificationShownLevel() const {
  return DatabaseManager::ReadInt(GpSignInNotificationShownLevelKey, -1);
}
void GPSignInController::SetGpSignInNotificationShownLevel(int level) {
  DatabaseManager::SetInt(GpSignInNotificationShownLevelKey, level);
}

bool GPSignInController::CanSignInToGPGS() const { return DatabaseManager::ReadBool(GpSignInPermissionStatus, false); }
void GPSignInController::SetCanSignInToGPGS(bool allowed) { DatabaseManager::SetBool(GpSignInPermissionStatus, allowed); }

void GPSignInController::SetSignInPermissionGranted() { SetCanSignInToGPGS(true); }
void GPSignInController::SetSignInPermissionDenied() { SetCanSignInToGPGS(false); }

// Example: with the last offer at level 4 and a wool level of 5, the offer is made and 5 is saved;
// further calls at level 5 stop at the comparison. The default of -1 lets the first offer through.
void GPSignInController::CheckForNotification(GPSignInTriggerPlacement placement) {
  if (!GameController::HasSharedInstance()) return;
  GameController& game = GameController::SharedInstance();
  const LevelProgressionController* levels = game.levelProgressionController.Get();
  NotificationController* notifications = game.notificationController.Get();
  if (!levels || !notifications) {
    engine::Log::Warning("the sign-in offer needs the wool level and the notifications");
    return;
  }
  const int woolLevel = levels->WoolLevel();
  if (GpSignInNotificationShownLevel() >= woolLevel) return;
  // Tested before the level is saved, so a signed-in player does not use up the level's offer.
  // Without a platform controller the offer is still made.
  if (const ThirdPartyController* platform = game.thirdPartyController.Get(); platform && platform->IsUserSignedIn())
    return;
  SetGpSignInNotificationShownLevel(woolLevel);
  notifications->CreateGPSignInNotification(placement);
}
