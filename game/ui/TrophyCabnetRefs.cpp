/*
 * Opening passes control to the cabinet, reached through the game controller and its world, and
 * does nothing when one of them is absent; closing removes the view.
 */
#include "game/ui/TrophyCabnetRefs.h"

#include "game/core/GameController.h"
#include "game/farm/IsoController.h"
#include "game/progression/TrophyCabnetController.h"
#include "game/ui/ViewController.h"

void TrophyCabnetRefs::OnOpen(const ViewObject&) {
  if (!GameController::HasSharedInstance()) return;
  IsoController* world = GameController::SharedInstance().isoController.Get();
  if (TrophyCabnetController* cabinet = world ? world->trophyCabnet.Get() : nullptr) cabinet->OpenHudUI();
}

void TrophyCabnetRefs::OnClose() { ViewController::Instance().RemoveView(); }
