/*
 * Passes the prestige screen's opening and closing on to the prestige controller, looked up anew
 * on each call; without one, both do nothing.
 */
#include "game/progression/PrestigeRefs.h"

#include "game/core/GameController.h"
#include "game/progression/PrestigeController.h"

namespace {

PrestigeController* Controller() {
  return GameController::HasSharedInstance() ? GameController::SharedInstance().prestigeController.Get() : nullptr;
}

}  // namespace

void PrestigeRefs::OnOpen(const ViewObject&) {
  if (PrestigeController* prestige = Controller()) prestige->OpenHUDUI();
}

void PrestigeRefs::OnClose() {
  if (PrestigeController* prestige = Controller()) prestige->Close();
}
