#include "game/ui/HudPanelViewController.h"

#include "game/core/GameController.h"

void HudPanelViewController::AnimateHUDonLaunch() {
  StandInCalls::Record("HudPanelViewController.AnimateHUDonLaunch");
  GameController::SharedInstance().HudAnimationCompleted();
}
