#include "game/farm/TutorialController.h"

#include "game/core/GameController.h"

void TutorialController::StartTutorial() {
  StandInCalls::Record("TutorialController.StartTutorial");
  GameController& gc = GameController::SharedInstance();
  if (gc.IsTutorialMode) gc.TutorialLastStep();
  gc.TutorialCompleted();
}
