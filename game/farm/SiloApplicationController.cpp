#include "game/farm/SiloApplicationController.h"

#include "game/core/GameController.h"

void SiloApplicationController::OnApplicationPause(bool paused) {
  if (!paused) {
    savedSinceResume = false;
    return;
  }
  SaveOnce();
}

void SiloApplicationController::OnApplicationQuit() { SaveOnce(); }

void SiloApplicationController::SaveOnce() {
  // The switch governs the time-away payout and the back key; a pause saves either way.
  if (savedSinceResume || !GameController::HasSharedInstance()) return;
  GameController& gc = GameController::SharedInstance();
  if (!gc.gameLoaded) return;
  savedSinceResume = true;
  gc.SaveState();
}
