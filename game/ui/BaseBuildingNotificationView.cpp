/*
 * Shows the pop-up's texts and, on the button press, reports an analytics event, hides itself,
 * drops its bubble, switches to the island and then leaves the view stack. The bubble and island
 * steps are skipped when their controller is absent, but the view still closes.
 */
#include "game/ui/BaseBuildingNotificationView.h"

#include "engine/objects/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/Constants.h"
#include "game/core/GameController.h"
#include "game/online/AnalyticsController.h"
#include "game/progression/IsoMapExpansionController.h"
#include "game/ui/Language.h"
#include "game/ui/NotificationController.h"
#include "game/ui/NotificationType.h"
#include "game/ui/ViewController.h"

void BaseBuildingNotificationView::OnOpen(const ViewObject& viewObject) {
  nModel = NotificationOf(viewObject);
  GameController* game = GameController::HasSharedInstance() ? &GameController::SharedInstance() : nullptr;
  if (IsoMapExpansionController* island = game ? game->isoMapExpansionController.Get() : nullptr)
    island->isNotificationClicked = true;
  const Language* language = Language::Instance();
  if (auto* t = headerText.Get()) t->SetText(language->GetText("BaseBuildingNotificationHeading"));
  if (auto* t = descriptionText.Get()) t->SetText(language->GetText("BaseBuildingNotificationDesc"));
  if (auto* t = takeMeThereText.Get()) t->SetText(language->GetText("DragonNotificationViewBtnText"));
}

void BaseBuildingNotificationView::OnPressButton() {
  AnalyticsController::SendCustomEventWithUserData(std::string(Constants::UI_Base_Engagement));
  // Hidden first, so the pop-up is out of sight while the island switch runs; RemoveView follows
  // only after that switch.
  gameObject()->SetActive(false);
  GameController* game = GameController::HasSharedInstance() ? &GameController::SharedInstance() : nullptr;
  // Removal by type works even when nModel is null, as it is when the view was opened without a
  // record.
  if (NotificationController* bubbles = game ? game->notificationController.Get() : nullptr)
    bubbles->RemoveNotification(NotificationType::BaseBuildingNotification);
  if (IsoMapExpansionController* island = game ? game->isoMapExpansionController.Get() : nullptr)
    island->SwitchToIsoBaseView(true);
  ViewController::Instance().RemoveView();
}
