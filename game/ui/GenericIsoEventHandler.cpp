/*
 * Turns a tap on a world object into one of three outcomes, chosen by objectType: a page of the
 * tab panel opens, the tap is handed to the controller that owns the reaction, or nothing happens.
 * The shared GameController is looked up at the moment of the tap, so the handler keeps no state
 * between taps. One build page serves three buildings, told apart by the sub-tab index that
 * travels as its init object.
 */
#include "game/ui/GenericIsoEventHandler.h"

#include "game/core/DatabaseManager.h"
#include "game/core/GameController.h"
#include "game/farm/DroneController.h"
#include "game/offers/PermitShopController.h"
#include "game/online/AnalyticsController.h"
#include "game/progression/PrestigeController.h"
#include "game/ui/HUDTabButtons.h"
#include "game/ui/HudView.h"
#include "game/ui/TabViewController.h"
#include "game/ui/ViewController.h"

void GenericIsoEventHandler::OnPress(const glm::vec3& hitPoint) {
  (void)hitPoint;
  GameController& game = GameController::SharedInstance();
  // Tested ahead of the switch, so a tap while a view is up opens no page, sends no screen event
  // and leaves the kennel flag alone.
  if (game.viewController->AnyViewShown()) return;
  // Resolved only when a case calls it, so kinds that open no tab here, such as Drone, never touch
  // the tab panel.
  auto tabs = [&game]() -> TabViewController& { return *game.viewController->tabViewController; };
  // The init object of the build page is its sub-tab.
  switch (objectType) {
    case IsoObject::HouseBuilding:
      tabs().OpenSubTab(HudView::BuildView, HUDTabButtons::Build, 0);
      AnalyticsController::UIScreenAnalytics("UI_Shearing_Center");
      break;
    case IsoObject::ShippingDepotBuilding:
      tabs().OpenSubTab(HudView::BuildView, HUDTabButtons::Build, 1);
      AnalyticsController::UIScreenAnalytics("UI_Shipping_Depot");
      break;
    case IsoObject::SiloBuilding:
      tabs().OpenSubTab(HudView::BuildView, HUDTabButtons::Build, 2);
      AnalyticsController::UIScreenAnalytics("UI_Silo");
      break;
    case IsoObject::ResearchBuilding:
      // The research tab sends its own screen event.
      tabs().OpenTab(static_cast<int>(HUDTabButtons::Research));
      break;
    case IsoObject::Drone:
      // The drone's controller is looked up on this same object; without one the tap does nothing.
      if (DroneController* bird = GetComponent<DroneController>()) bird->OnPress();
      break;
    case IsoObject::PermitShopBuilding:
      tabs().OpenSubTab(HudView::PermitShopView, HUDTabButtons::Build, 0);
      game.permitShopController->BuildingClicked();
      AnalyticsController::UIScreenAnalytics("UI_Permit");
      break;
    case IsoObject::DogKennel:
      // Written on each kennel tap that gets this far, not just the first; repeats store the same
      // value.
      DatabaseManager::SetBool(kDogKennelOpenedKey, true);
      tabs().OpenSubTab(HudView::DogHouseView, HUDTabButtons::Build, {});
      AnalyticsController::UIScreenAnalytics("UI_Kennel");
      break;
    case IsoObject::PrestigeMonument:
      game.prestigeController->MonumentBuildingClicked();
      break;
    case IsoObject::TrophyCabnet:
      tabs().OpenSubTab(HudView::TrophyCabnet, HUDTabButtons::Build, 0);
      AnalyticsController::UIScreenAnalytics("UI_Trophy");
      break;
    case IsoObject::BaseBuilding:
    case IsoObject::None:
      break;
  }
}
