/*
 * Passes the card view's button presses straight to the F2PController, which holds the logic; the
 * handler keeps no state.
 */
#include "game/ui/F2PEventHandler.h"

#include "game/core/GameController.h"
#include "game/offers/F2PController.h"

namespace {
// Null without a game, in which case a press does nothing.
F2PController* Gacha() {
  return GameController::HasSharedInstance() ? GameController::SharedInstance().f2Pcontroller.Get() : nullptr;
}
}  // namespace

void F2PEventHandler::F2pCardClicked(int cardIndex) {
  if (F2PController* gacha = Gacha()) gacha->RevealCard(cardIndex);
}

void F2PEventHandler::TryAgainButtonClicked() {
  if (F2PController* gacha = Gacha()) gacha->TryAgainButtonClicked();
}

void F2PEventHandler::CloseClicked() {
  if (F2PController* gacha = Gacha()) gacha->CloseButtonClicked();
}
