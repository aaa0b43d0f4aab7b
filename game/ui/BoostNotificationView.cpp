/*
 * Shows the boost hint through the texts of WarningView and, on closing, gives way to the boost
 * tab. The bubble is removed by type, so closing does not depend on nModel.
 */
#include "game/ui/BoostNotificationView.h"

#include "game/core/GameController.h"
#include "game/ui/HUDTabButtons.h"
#include "game/ui/Language.h"
#include "game/ui/NotificationController.h"
#include "game/ui/NotificationType.h"
#include "game/ui/TabViewController.h"
#include "game/ui/ViewController.h"

void BoostNotificationView::OnOpen(const ViewObject& viewObject) {
  nModel = NotificationOf(viewObject);
  const Language* language = Language::Instance();
  ShowTexts(language->GetText("BoostsHeading"), language->GetText("TextNotificationBoost"));
}

void BoostNotificationView::OnPressCloseBtn() {
  if (GameController::HasSharedInstance())
    if (NotificationController* notifications = GameController::SharedInstance().notificationController.Get())
      notifications->RemoveNotification(NotificationType::BoostAvailableNotification);
  ViewController& views = ViewController::Instance();
  views.RemoveView();
  // Opened only after RemoveView, so the pop-up is dismissed first; without a tab controller the
  // view still closes.
  if (TabViewController* tabs = views.tabViewController.Get()) tabs->OpenTab(static_cast<int>(HUDTabButtons::Boost));
}
