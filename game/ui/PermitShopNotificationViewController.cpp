/*
 * Presents the permit shop notification and, on closing, records the shop as opened, removes the
 * notification, pans to the building and opens the shop's page under the Build tab. The steps run
 * in that order, and those whose controller is absent are skipped.
 */
#include "game/ui/PermitShopNotificationViewController.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Constants.h"
#include "game/core/DatabaseManager.h"
#include "game/core/GameController.h"
#include "game/core/Utility.h"
#include "game/offers/PermitShopController.h"
#include "game/ui/HUDTabButtons.h"
#include "game/ui/HudView.h"
#include "game/ui/Language.h"
#include "game/ui/NotificationController.h"
#include "game/ui/TabViewController.h"
#include "game/ui/ViewController.h"

void PermitShopNotificationViewController::OnOpen(const ViewObject& viewObject) {
  nModel = NotificationOf(viewObject);
  const Language* language = Language::Instance();
  if (auto* t = headingText.Get()) t->SetText(language->GetText("PermitShopNotificationHeading"));
  if (auto* t = bodyText.Get()) t->SetText(language->GetText("PermitShopNotificationDescription"));
  // The label uses the dragon notification's text key, so rewording that text changes this button
  // too.
  if (auto* t = btnText.Get()) t->SetText(language->GetText("DragonNotificationViewBtnText"));
  if (engine::ui::Image* image = icon.Get()) Utility::PlayNotificationViewAnimation(image);
}

void PermitShopNotificationViewController::OnPressCloseBtn() {
  // Saved before anything else and whether or not there is a model, so the record does not depend
  // on the later steps.
  DatabaseManager::SetBool(Constants::IsPermitShopAlreadyOpened, true);
  GameController& game = GameController::SharedInstance();
  if (nModel)
    if (NotificationController* notifications = game.notificationController.Get()) notifications->RemoveNotification(*nModel);
  nModel = nullptr;
  // This view leaves the stack before the shop's page opens, so the removal cannot hit the new
  // page.
  ViewController::Instance().RemoveView();
  if (PermitShopController* shop = game.permitShopController.Get()) shop->PanToBuilding();
  if (ViewController* views = game.viewController.Get())
    if (TabViewController* tabs = views->tabViewController.Get())
      tabs->OpenSubTab(HudView::PermitShopView, HUDTabButtons::Build, 0);
}
