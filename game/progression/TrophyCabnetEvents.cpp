/*
 * Passes the cabinet panel's close and info buttons on to the cabinet controller, which it looks
 * up afresh on each press; with no world or no cabinet, that part is skipped.
 */
#include "game/progression/TrophyCabnetEvents.h"

#include "game/core/GameController.h"
#include "game/farm/IsoController.h"
#include "game/progression/TrophyCabnetController.h"
#include "game/ui/TabViewController.h"
#include "game/ui/ViewController.h"

namespace {

TrophyCabnetController* Cabinet() {
  IsoController* world = GameController::SharedInstance().isoController.Get();
  return world ? world->trophyCabnet.Get() : nullptr;
}

}  // namespace

void TrophyCabnetEvents::Close() {
  if (TabViewController* tabs = ViewController::Instance().tabViewController.Get()) {
    tabs->ShowCloseButton();
    tabs->CloseTab();
  }
  // Outside the tab check, so the flag is cleared even without a tab panel.
  if (TrophyCabnetController* cabinet = Cabinet()) cabinet->isTrophyCabnetOpen = false;
}

void TrophyCabnetEvents::OpenInfo() {
  if (TrophyCabnetController* cabinet = Cabinet()) cabinet->OpenInfo();
}
