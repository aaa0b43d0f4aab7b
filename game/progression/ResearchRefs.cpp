/*
 * Passes the research tab's opening and closing on to the research controller, and does nothing
 * when a link in the chain to it is missing.
 */
#include "game/progression/ResearchRefs.h"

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

void ResearchRefs::OnOpen(const ViewObject& viewObject) {
  // The pointer form of any_cast yields null for another type instead of throwing, so such an
  // object opens the common page.
  const bool* epic = std::any_cast<bool>(&viewObject);
  if (ResearchController* research = Research()) research->OpenHudUI(epic && *epic);
}

void ResearchRefs::OnClose() {
  ResearchController* research = Research();
  if (research && research->researchViewController) research->researchViewController->Close();
}
