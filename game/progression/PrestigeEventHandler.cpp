/*
 * Forwards the prestige screen's button presses to the game's prestige controller, and ignores
 * them while there is none.
 */
#include "game/progression/PrestigeEventHandler.h"

#include "engine/platform/Device.h"
#include "game/core/GameController.h"
#include "game/progression/PrestigeController.h"

namespace {

// Looked up afresh on every press, so no handler keeps a pointer that a reload could leave stale.
PrestigeController* Controller() {
  return GameController::HasSharedInstance() ? GameController::SharedInstance().prestigeController.Get() : nullptr;
}

}  // namespace

void PrestigeEventHandler::PrestigeBtnClicked() {
  if (PrestigeController* prestige = Controller()) prestige->PrestigeBtnClicked();
}

void PrestigeEventHandler::PrestigeNotAvailableBtnClicked() {
  if (PrestigeController* prestige = Controller()) prestige->PrestigeNotAvailableBtnClicked();
}

void PrestigeEventHandler::CloseBtnClicked() {
  // Close shuts all tabs, so the press is passed on only once the screen controller has been
  // created.
  if (PrestigeController* prestige = Controller(); prestige && prestige->prestigeViewController) prestige->Close();
}

void PrestigeEventHandler::Add(int value) {
  // Free spirit wool is a testing aid; a release build never hands it out.
  if (!engine::Device::Current().IsDevelopmentBuild()) return;
  if (PrestigeController* prestige = Controller()) prestige->AddSpiritWool(value);
}
