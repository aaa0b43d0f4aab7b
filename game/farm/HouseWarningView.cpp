/*
 * Fills the house warning pop-up from the record it was opened with. Closing it clears the bubble,
 * takes the view down, starts the houses' recheck wait and tells the tutorial, in that order; a
 * notification, house or tutorial controller that is absent is skipped.
 */
#include "game/farm/HouseWarningView.h"

#include "game/core/GameController.h"
#include "game/farm/HouseIsoController.h"
#include "game/farm/IsoController.h"
#include "game/farm/TutorialController.h"
#include "game/ui/Language.h"
#include "game/ui/NotificationController.h"
#include "game/ui/NotificationType.h"
#include "game/ui/ViewController.h"
#include "game/ui/WarningNotificationModel.h"

void HouseWarningView::OnOpen(const ViewObject& viewObject) {
  // Without a record (the bubble already gone) the pop-up reads as the almost-full warning.
  nModel = std::dynamic_pointer_cast<WarningNotificationModel>(NotificationOf(viewObject));
  // Only exactly 100 counts as full: 100 picks text 2, while 99.5 or a missing record picks text
  // 1.
  const bool full = nModel && nModel->percentage == 100.0f;
  const Language* language = Language::Instance();
  ShowTexts(language->GetText("HeaderHouseWarningText"), language->StringForKey("HouseWarningText", full ? 2 : 1));
}

void HouseWarningView::OnPressCloseBtn() {
  GameController& gc = GameController::SharedInstance();
  if (NotificationController* bubbles = gc.notificationController.Get())
    bubbles->RemoveNotification(NotificationType::HouseWarningNotification);
  ViewController::Instance().RemoveView();
  if (IsoController* iso = gc.isoController.Get())
    if (HouseIsoController* hc = iso->houseIsoController.Get()) hc->ShowWarningAfterInterval();
  if (TutorialController* tutorial = gc.tutorialController.Get()) tutorial->HouseWarningClosed();
}
