#include "game/progression/PrestigeAvailableNotificationView.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/core/Utility.h"
#include "game/ui/HUDTabButtons.h"
#include "game/ui/HudView.h"
#include "game/ui/Language.h"
#include "game/ui/NotificationController.h"
#include "game/ui/NotificationType.h"
#include "game/ui/TabViewController.h"
#include "game/ui/ViewController.h"

void PrestigeAvailableNotificationView::OnOpen(const ViewObject&) {
  const Language* language = Language::Instance();
  if (auto* t = titleText.Get()) t->SetText(language->GetText("Prestige"));
  if (auto* t = descText.Get()) t->SetText(language->GetText("TextNotificationPrestige"));
  if (auto* t = btnText.Get()) t->SetText(language->GetText("OK"));
  Utility::PlayNotificationViewAnimation(iconImage.Get());
}

void PrestigeAvailableNotificationView::OnPressCloseBtn() {
  if (GameController::HasSharedInstance())
    if (NotificationController* notifications = GameController::SharedInstance().notificationController.Get())
      notifications->RemoveNotification(NotificationType::PrestigeAvailableNotification);
  ViewController& views = ViewController::Instance();
  views.RemoveView();
  if (TabViewController* tabs = views.tabViewController.Get()) tabs->OpenSubTab(HudView::PrestigeNewView, HUDTabButtons::Menu);
}
