/*
 * Fills the hint's two labels and, when dismissed, removes the bubble, closes the view and informs
 * the piggy bank, in that order.
 */
#include "game/ui/BankLevelNotificationView.h"

#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/offers/PiggyBankController.h"
#include "game/ui/Language.h"
#include "game/ui/NotificationController.h"
#include "game/ui/NotificationModel.h"
#include "game/ui/ViewController.h"

void BankLevelNotificationView::OnOpen(const ViewObject& viewObject) {
  nModel = NotificationOf(viewObject);
  const Language* language = Language::Instance();
  if (auto* t = headerText.Get()) t->SetText(language->GetText("BankLevelNotificationDescription"));
  if (auto* t = notifyText.Get()) t->SetText(language->GetText("BankLevelNotificationButtonText"));
}

void BankLevelNotificationView::OnPressNotifyButton() {
  GameController* game = GameController::HasSharedInstance() ? &GameController::SharedInstance() : nullptr;
  if (NotificationController* notifications = game ? game->notificationController.Get() : nullptr) {
    // With no record, as when the opener passed none or one already off the list, the bubble is
    // found by its type instead.
    if (nModel)
      notifications->RemoveNotification(*nModel);
    else
      notifications->RemoveNotification(NotificationType::BankLevelNotification);
  }
  nModel = nullptr;
  ViewController::Instance().RemoveView();
  // RemoveView takes no argument, so the piggy bank is told only afterwards: a page it opened
  // earlier could be the one removed.
  if (PiggyBankController* piggy = game ? game->piggyBankController.Get() : nullptr) piggy->PiggyBankNotificationClosed();
}
