/*
 * Shows orb figures pushed by an event while the panel is enabled, and turns button presses into
 * HUD swaps, a camera switch or a new view. OnEnable and OnDisable must stay paired so that a
 * disabled panel gets no updates. The camera and build buttons need a live GameController.
 */
#include "game/ui/DebugUIEventHandler.h"

#include "game/core/EventManager.h"
#include "game/core/GameController.h"
#include "game/core/Utility.h"
#include "game/ui/View.h"
#include "game/ui/ViewController.h"
#include "game/ui/ViewTransition.h"

void DebugUIEventHandler::OnEnable() { EventManager::UpdateBuilderOrbs.Subscribe(this, &DebugUIEventHandler::UpdateUI); }

void DebugUIEventHandler::OnDisable() {
  EventManager::UpdateBuilderOrbs.Unsubscribe(this, &DebugUIEventHandler::UpdateUI);
}

void DebugUIEventHandler::UpdateUI(double ops, double orbs) {
  if (engine::ui::Text* rate = orbsPerSecond.Get()) rate->SetText(Utility::ConvertToUIHUDString(ops, true) + " / Hr");
  if (engine::ui::Text* total = totalOrbs.Get()) total->SetText(Utility::ConvertToUIHUDString(orbs, true));
}

void DebugUIEventHandler::ToggleHud() {
  engine::GameObject* main = MainHud.Get();
  engine::GameObject* island = BaseBuildingHud.Get();
  // Read before either HUD changes, because the island takes the main HUD's old state. A missing
  // main HUD counts as hidden.
  const bool mainShown = main && main->activeSelf();
  if (main) main->SetActive(!mainShown);
  if (island) island->SetActive(mainShown);
}

void DebugUIEventHandler::SwitchIsoView() {
  ToggleHud();
  // With toggle starting false, the first press only swaps the HUDs and sets it; the second swaps
  // back, moves the camera and clears it.
  if (toggle) {
    GameController::SharedInstance().SwitchToMinesIsoView();
    toggle = false;
  } else {
    toggle = true;
  }
}

void DebugUIEventHandler::BuildClicked() {
  GameController::SharedInstance().viewController->CreateView(
      ViewController::GetViewModel(View::BaseBuildingView, ViewTransition::BounceView));
}
