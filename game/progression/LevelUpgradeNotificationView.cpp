#include "game/progression/LevelUpgradeNotificationView.h"

#include "game/core/GameController.h"
#include "game/ui/HUDTabButtons.h"
#include "game/ui/HudView.h"
#include "game/ui/Language.h"
#include "game/ui/NotificationController.h"
#include "game/ui/NotificationType.h"
#include "game/ui/TabViewController.h"
#include "game/ui/ViewController.h"

void LevelUpgradeNotificationView::OnOpen(const ViewObject&) {
  const Language* language = Language::Instance();
  ShowTexts(language->GetText("Upgrade"), language->GetText("TextNotificationUpgradeWool"));
}

void LevelUpgradeNotificationView::OnPressCloseBtn() {
  if (GameController::HasSharedInstance())
    if (NotificationController* bubbles = GameController::SharedInstance().notificationController.Get())
      bubbles->RemoveNotification(NotificationType::LevelUpgradeAvialableNotification);
  ViewController& views = ViewController::Instance();
  views.RemoveView();
  if (TabViewController* tabs = views.tabViewController.Get())
    tabs->OpenSubTab(HudView::LevelProgressionNewView, HUDTabButtons::Menu);
}
