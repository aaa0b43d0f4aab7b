/*
 * Fills the pop-up's three labels on opening; its button path removes the bubble, closes the view
 * and hands over to the island controller.
 */
#include "game/ui/BaseBuildingUpgradeNotificationView.h"

#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/progression/IsoMapExpansionController.h"
#include "game/ui/Language.h"
#include "game/ui/NotificationController.h"
#include "game/ui/NotificationType.h"
#include "game/ui/ViewController.h"

void BaseBuildingUpgradeNotificationView::OnOpen(const ViewObject& viewObject) {
  nModel = NotificationOf(viewObject);
  const Language* language = Language::Instance();
  if (auto* t = headerText.Get()) t->SetText(language->GetText("BaseBuildingUpgradeHeading"));
  if (auto* t = descriptionText.Get()) t->SetText(language->GetText("BaseBuildingUpgradeDesc"));
  if (auto* t = takeMeThereText.Get()) t->SetText(language->GetText("DragonNotificationViewBtnText"));
}

void BaseBuildingUpgradeNotificationView::OnPressButton() {
  GameController* game = GameController::HasSharedInstance() ? &GameController::SharedInstance() : nullptr;
  // Removed by type rather than through nModel, which is null if the opener passed no record or a
  // raw pointer the list no longer holds.
  if (NotificationController* bubbles = game ? game->notificationController.Get() : nullptr)
    bubbles->RemoveNotification(NotificationType::BaseBuildingUpgradeNotification);
  ViewController::Instance().RemoveView();
  // Runs after RemoveView, so this view has been taken down before the island controller reacts.
  if (IsoMapExpansionController* island = game ? game->isoMapExpansionController.Get() : nullptr)
    island->UpgradeNotificationClicked();
}
