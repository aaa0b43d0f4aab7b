/*
 * Fills the title and button texts on opening and, on closing, clears the notification before the
 * view is removed.
 */
#include "game/ui/StandInView.h"

#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/ui/Language.h"
#include "game/ui/NotificationController.h"
#include "game/ui/ViewController.h"

void StandInView::OnOpen(const ViewObject& viewObject) {
  nModel = NotificationOf(viewObject);
  const Language* language = Language::Instance();
  if (auto* t = titleText.Get()) t->SetText(language->GetText(titleKey));
  if (auto* t = closeButtonText.Get()) t->SetText(language->GetText("OK"));
}

void StandInView::OnPressCloseBtn() {
  // nModel is empty when no notification opened the view, and then only the view is removed.
  if (nModel && GameController::HasSharedInstance()) {
    if (NotificationController* notifications = GameController::SharedInstance().notificationController.Get())
      notifications->RemoveNotification(*nModel);
  }
  nModel = nullptr;
  ViewController::Instance().RemoveView();
}
