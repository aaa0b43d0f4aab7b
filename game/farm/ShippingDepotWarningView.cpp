#include "game/farm/ShippingDepotWarningView.h"

#include "engine/core/Log.h"
#include "game/core/GameController.h"
#include "game/farm/IsoController.h"
#include "game/farm/ShippingDepotController.h"
#include "game/farm/TutorialController.h"
#include "game/ui/Language.h"
#include "game/ui/NotificationController.h"
#include "game/ui/ViewController.h"
#include "game/ui/WarningNotificationModel.h"

void ShippingDepotWarningView::OnOpen(const ViewObject& viewObject) {
  open_ = true;
  nModel = std::dynamic_pointer_cast<WarningNotificationModel>(NotificationOf(viewObject));
  // The dialog speaks for a bubble; without one it still reads and closes, but has no bubble
  // to drop and no reminder to start.
  if (!nModel) engine::Log::Error("ShippingDepotWarningView opened without its warning bubble");
  const Language* language = Language::Instance();
  const bool full = nModel && nModel->percentage == 100.0f;
  ShowTexts(language->GetText("HeaderHouseWarningText"), language->StringForKey("ShippingDepotWarningText", full ? 2 : 1));
}

void ShippingDepotWarningView::OnClose() { OnPressCloseBtn(); }

void ShippingDepotWarningView::OnPressCloseBtn() {
  // Once per opening: a second press (or the back key after the button) would close the view
  // under it.
  if (!open_) return;
  open_ = false;
  GameController& game = GameController::SharedInstance();
  std::shared_ptr<WarningNotificationModel> model = std::move(nModel);
  nModel = nullptr;
  if (model) game.notificationController->RemoveNotification(*model);
  ViewController::Instance().RemoveView();
  if (!model) return;
  if (ShippingDepotController* depot = game.isoController->shippingDepotController.Get())
    depot->ShowWarningAfterInterval();
  game.tutorialController->ShippingWarningClosed();
}
