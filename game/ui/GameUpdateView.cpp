/*
 * Runs the update dialog from the GameUpdateStatus its opener passes in. OnOpen stores the status,
 * which then counts twice: it decides whether the cross is shown and whether Close does anything.
 */
#include "game/ui/GameUpdateView.h"

#include "engine/core/Log.h"
#include "game/core/GameController.h"
#include "game/core/GameVersionController.h"
#include "game/farm/IsoController.h"
#include "game/ui/ViewController.h"

void GameUpdateView::OnOpen(const ViewObject& viewObject) {
  // The pointer form of any_cast gives null for an empty or different payload instead of throwing.
  if (const auto* status = std::any_cast<GameUpdateStatus>(&viewObject)) {
    gameUpdateStatus = *status;
  } else {
    // Without a verdict the dialog can at least be closed.
    engine::Log::Error("The update dialog was opened without an update status");
    gameUpdateStatus = GameUpdateStatus::SuggestUpdate;
  }
  if (engine::GameObject* cross = crossBtn.Get()) cross->SetActive(gameUpdateStatus != GameUpdateStatus::ForceUpdate);
  if (engine::GameObject* toggle = toggleBtn.Get()) toggle->SetActive(false);
}

void GameUpdateView::OnUpdateBtnPressed() {
  GameVersionController* gate =
      GameController::HasSharedInstance() ? GameController::SharedInstance().gameVersionController.Get() : nullptr;
  if (gate)
    gate->OpenAppURL();
  else
    engine::Log::Error("The update dialog has no version gate to open the store page");
}

void GameUpdateView::Close() {
  // Hiding the cross does not stop other callers, so a forced update is held open here too, and
  // the silos are not enabled.
  if (gameUpdateStatus == GameUpdateStatus::ForceUpdate) return;
  ViewController::Instance().RemoveView();
  if (GameController::HasSharedInstance())
    if (IsoController* world = GameController::SharedInstance().isoController.Get()) world->EnableSilos();
}
