/*
 * Shows the translated prestige notice and, on closing, leads the player on to the prestige
 * screen. The close handler first clears the notification, then removes this view, and last opens
 * the sub-tab.
 */
#include "game/progression/PrestigeAvailableNotificationView.h"

#include "game/core/GameController.h"
#include "game/ui/HUDTabButtons.h"
#include "game/ui/HudView.h"
#include "game/ui/Language.h"
#include "game/ui/NotificationController.h"
#include "game/ui/NotificationType.h"
#include "game/ui/TabViewController.h"
#include "game/ui/ViewController.h"

void PrestigeAvailableNotificationView::OnOpen(const ViewObject&) {
  const Language* language = Language::Instance();
  ShowTexts(language->GetText("Prestige"), language->GetText("TextNotificationPrestige"));
}

void PrestigeAvailableNotificationView::OnPressCloseBtn() {
  // The game hub and its notification list may both be absent, in which case the view still closes
  // and the prestige screen still opens.
  if (GameController::HasSharedInstance())
    if (NotificationController* notifications = GameController::SharedInstance().notificationController.Get())
      notifications->RemoveNotification(NotificationType::PrestigeAvailableNotification);
  ViewController& views = ViewController::Instance();
  views.RemoveView();
  if (TabViewController* tabs = views.tabViewController.Get()) tabs->OpenSubTab(HudView::PrestigeNewView, HUDTabButtons::Menu);
}
