#include "game/core/TapToContinue.h"

#include "game/core/GameController.h"
#include "game/core/StandInCalls.h"

void TapToContinue::Start() {
  StandInCalls::Record("TapToContinue.Start");
  GameController& gc = GameController::SharedInstance();
  gc.LoadGame();
  gc.PlayCameraAnimation();
}
