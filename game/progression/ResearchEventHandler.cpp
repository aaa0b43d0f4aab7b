/*
 * Passes the research tab's button clicks and its closing on to the research controller, which is
 * looked up afresh on each call through the game controller and its world. The handler keeps no
 * state of its own, and when a link of that lookup is missing the call does nothing.
 */
#include "game/progression/ResearchEventHandler.h"

#include "game/core/GameController.h"
#include "game/farm/IsoController.h"
#include "game/progression/ResearchController.h"
#include "game/progression/ResearchViewController.h"

namespace {
ResearchController* Research() {
  if (!GameController::HasSharedInstance()) return nullptr;
  IsoController* world = GameController::SharedInstance().isoController.Get();
  return world ? world->researchController.Get() : nullptr;
}
}  // namespace

void ResearchEventHandler::CommonResearchTabClicked() {
  if (ResearchController* research = Research()) research->CommonTabSelected();
}

void ResearchEventHandler::EpicResearchTabClicked() {
  if (ResearchController* research = Research()) research->EpicTabSelected();
}

void ResearchEventHandler::CloseBtnClicked() {
  ResearchController* research = Research();
  // The view controller is held by a unique_ptr that may be empty, so it is tested as well.
  if (research && research->researchViewController) research->researchViewController->Close();
}

void ResearchEventHandler::OnDisable() {
  if (ResearchController* research = Research()) {
    research->SendResearchEvent();
    research->UpgradeBuilding();
  }
}
