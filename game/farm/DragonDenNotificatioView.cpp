/*
 * Fills in the view's three translated texts when it opens and leads the player on to the kennel
 * when it closes. OnOpen keeps the notification model, because the close handler can take the
 * bubble off the list only through it.
 */
#include "game/farm/DragonDenNotificatioView.h"

#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/farm/DogHouseController.h"
#include "game/farm/MapNotificationsController.h"
#include "game/ui/Language.h"
#include "game/ui/NotificationController.h"
#include "game/ui/ViewController.h"

void DragonDenNotificatioView::OnOpen(const ViewObject& viewObject) {
  nModel = NotificationOf(viewObject);
  const Language* language = Language::Instance();
  if (auto* t = bodyText.Get()) t->SetText(language->GetText("DragonNotificationViewDesc"));
  if (auto* t = btnText.Get()) t->SetText(language->GetText("DragonNotificationViewBtnText"));
  if (auto* t = titleText.Get()) t->SetText(language->GetText("DragonNotificationViewTille"));
}

void DragonDenNotificatioView::OnPressCloseBtn() {
  GameController& game = GameController::SharedInstance();
  if (nModel)
    if (NotificationController* notifications = game.notificationController.Get()) notifications->RemoveNotification(*nModel);
  // A repeated call then finds no model and skips the removal.
  nModel = nullptr;
  // RemoveView is not told which view to close, so it runs before the dog house opens its own.
  ViewController::Instance().RemoveView();
  if (DogHouseController* house = game.dogHouseController.Get()) house->GetInFocusAndOpenView();
  if (MapNotificationsController* map = game.mapNotificationsController.Get()) map->DragonDenShown();
}
