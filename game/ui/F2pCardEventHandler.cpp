/*
 * Hands a card's taps to the game's F2PController, looked up afresh on each tap; without a game
 * instance or controller the tap does nothing.
 */
#include "game/ui/F2pCardEventHandler.h"

#include "game/core/GameController.h"
#include "game/offers/F2PController.h"

namespace {
F2PController* Gacha() {
  return GameController::HasSharedInstance() ? GameController::SharedInstance().f2Pcontroller.Get() : nullptr;
}
}  // namespace

void F2pCardEventHandler::F2PCardClicked() {
  if (F2PController* gacha = Gacha()) gacha->RevealCard(cardindex);
}

void F2pCardEventHandler::F2PCardClaim() {
  if (F2PController* gacha = Gacha()) gacha->ClaimReward();
}
