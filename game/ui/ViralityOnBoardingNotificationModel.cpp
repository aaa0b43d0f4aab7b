/*
 * Hands the bubble's tap to the virality controller and answers false, as when nothing opened,
 * while no controller exists.
 */
#include "game/ui/ViralityOnBoardingNotificationModel.h"

#include "game/core/GameController.h"
#include "game/online/ViralityController.h"

bool ViralityOnBoardingNotificationModel::OpenOwnView() {
  if (!GameController::HasSharedInstance()) return false;
  ViralityController* virality = GameController::SharedInstance().viralityController.Get();
  if (!virality) return false;
  return virality->ShowPuzzleView();
}
