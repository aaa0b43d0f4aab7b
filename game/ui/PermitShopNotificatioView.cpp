/*
 * Shows the permit shop's introduction and, on closing, leads the player to the shop's page. The
 * model taken on opening is kept only so that closing can remove its notification. Each controller
 * is optional, and a missing one just skips its step.
 */
#include "game/ui/PermitShopNotificatioView.h"

#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/farm/MapNotificationsController.h"
#include "game/offers/PermitShopController.h"
#include "game/ui/HUDTabButtons.h"
#include "game/ui/HudView.h"
#include "game/ui/Language.h"
#include "game/ui/NotificationController.h"
#include "game/ui/TabViewController.h"
#include "game/ui/ViewController.h"

void PermitShopNotificatioView::OnOpen(const ViewObject& viewObject) {
  nModel = NotificationOf(viewObject);
  const Language* language = Language::Instance();
  if (auto* t = titleText.Get()) t->SetText(language->GetText("PermitNotificationViewTille"));
  if (auto* t = bodyText.Get()) t->SetText(language->GetText("PermitNotificationViewDesc"));
  if (auto* t = btnText.Get()) t->SetText(language->GetText("PermitNotificationViewBtnText"));
}

void PermitShopNotificatioView::OnPressCloseBtn() {
  GameController& game = GameController::SharedInstance();
  if (nModel)
    if (NotificationController* notifications = game.notificationController.Get()) notifications->RemoveNotification(*nModel);
  // Dropped once the notification is removed, so a second close does not remove it again.
  nModel = nullptr;
  ViewController::Instance().RemoveView();
  PermitShopController* shop = game.permitShopController.Get();
  // Raised only while the page is being opened below and lowered straight after, so later openings
  // do not find it set.
  if (shop) shop->forcePan = true;
  if (ViewController* views = game.viewController.Get())
    if (TabViewController* tabs = views->tabViewController.Get())
      tabs->OpenSubTab(HudView::PermitShopView, HUDTabButtons::Build, 0);
  if (shop) shop->forcePan = false;
  // Comes last, once the page has been opened.
  if (MapNotificationsController* map = game.mapNotificationsController.Get()) map->PermitShopShown();
}
