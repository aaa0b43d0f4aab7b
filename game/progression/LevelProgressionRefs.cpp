/*
 * Passes the view's opening and closing on to LevelProgressionController, looked up at each call;
 * when there is no shared GameController or level controller, both do nothing.
 */
#include "game/progression/LevelProgressionRefs.h"

#include "game/core/GameController.h"
#include "game/progression/LevelProgressionController.h"

namespace {

LevelProgressionController* Levels() {
  return GameController::HasSharedInstance() ? GameController::SharedInstance().levelProgressionController.Get()
                                             : nullptr;
}

}  // namespace

void LevelProgressionRefs::OnOpen(const ViewObject&) {
  if (LevelProgressionController* levels = Levels()) levels->OpenHUDUI();
}

void LevelProgressionRefs::OnClose() {
  if (LevelProgressionController* levels = Levels()) levels->Close();
}
