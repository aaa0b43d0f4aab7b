/*
 * Fills two labels on opening and, on closing, removes the bubble, then the view, and last reports
 * to the EasterController. The back key and the button share that one path.
 */
#include "game/ui/EasterStorkNotificationView.h"

#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/offers/EasterController.h"
#include "game/ui/Language.h"
#include "game/ui/NotificationController.h"
#include "game/ui/NotificationType.h"
#include "game/ui/ViewController.h"

void EasterStorkNotificationView::OnOpen(const ViewObject& viewObject) {
  nModel = NotificationOf(viewObject);
  const Language* language = Language::Instance();
  if (engine::ui::Text* t = headerText.Get()) t->SetText(language->GetText("IncreasedBirdRewards"));
  if (engine::ui::Text* t = notifyText.Get()) t->SetText(language->GetText("HappyEaster"));
}

void EasterStorkNotificationView::OnPressCloseButton() {
  // The local pointer keeps the record alive through the removal, while the view has already let
  // go of it.
  std::shared_ptr<NotificationModel> model = std::move(nModel);
  nModel = nullptr;
  // Without a game both controller steps are skipped, but the view is still removed.
  GameController* game = GameController::HasSharedInstance() ? &GameController::SharedInstance() : nullptr;
  if (NotificationController* notifications = game ? game->notificationController.Get() : nullptr) {
    // A view opened without a record removes its bubble by kind.
    if (model)
      notifications->RemoveNotification(*model);
    else
      notifications->RemoveNotification(NotificationType::EasterStorkNotification);
  }
  ViewController::Instance().RemoveView();
  if (EasterController* easter = game ? game->easterController.Get() : nullptr) easter->EasterStorkNotificationClosed();
}
