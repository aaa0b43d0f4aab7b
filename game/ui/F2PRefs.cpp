/*
 * Hands opening and closing to the F2PController, passing itself on opening so that the controller
 * can fill the view's parts; without a controller neither does anything.
 */
#include "game/ui/F2PRefs.h"

#include "game/core/GameController.h"
#include "game/offers/F2PController.h"

namespace {
F2PController* Gacha() {
  return GameController::HasSharedInstance() ? GameController::SharedInstance().f2Pcontroller.Get() : nullptr;
}
}  // namespace

void F2PRefs::OnOpen(const ViewObject& viewObject) {
  if (F2PController* gacha = Gacha()) gacha->OnOpen(*this, viewObject);
}

void F2PRefs::OnClose() {
  if (F2PController* gacha = Gacha()) gacha->CloseButtonClicked();
}
