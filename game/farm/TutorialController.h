#pragma once
// The first-run tutorial. Stand-in until the tutorial arrives: starting it ends it at once,
// so a fresh farm plays the main road; the other calls are recorded.

#include "game/core/StandInCalls.h"

class TutorialController {
 public:
  TutorialController() { StandInCalls::Record("TutorialController()"); }
  // Ends the tutorial: GameController::TutorialLastStep, then TutorialCompleted.
  void StartTutorial();
  void SheepCount() { sheepCounter += 1; }
  void HideClickerHand() { StandInCalls::Record("TutorialController.HideClickerHand"); }
  void ResearchNotificationClosed() { StandInCalls::Record("TutorialController.ResearchNotificationClosed"); }
  void HouseWarningClosed() { StandInCalls::Record("TutorialController.HouseWarningClosed"); }
  void ShippingWarningClosed() { StandInCalls::Record("TutorialController.ShippingWarningClosed"); }
  void OnVehicleAppearanceComplete() { StandInCalls::Record("TutorialController.OnVehicleAppearanceComplete"); }
  void OnCartComplete() { StandInCalls::Record("TutorialController.OnCartComplete"); }
  void DragonCameUpOnDelvers() { StandInCalls::Record("TutorialController.DragonCameUpOnDelvers"); }

  float sheepCounter = 0.0f;
  bool shownHouseFullWarning = false;
};
