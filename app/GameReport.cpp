/*
 * Fills the headless JSON report with the farm's and the UI shell's figures, read from the live
 * controllers behind the GameController singleton. Both append functions leave the report
 * untouched until the game is loaded. NoteGameFrame stores the load moment on the first loaded
 * frame, AppendGameFigures measures "loadedTime" from it, and ResetGameReport clears it for a new
 * run. ordered_json keeps insertion order, so moving an assignment moves its key in the output.
 */
#include "app/GameReport.h"

#include <cmath>
#include <optional>

#include "engine/core/Time.h"
#include "game/core/CurrencyController.h"
#include "game/core/GameController.h"
#include "game/farm/FactoryController.h"
#include "game/farm/HouseIsoController.h"
#include "game/farm/HouseModel.h"
#include "game/farm/IsoController.h"
#include "game/farm/ShippingDepotController.h"
#include "game/farm/VehicleModel.h"
#include "game/online/AnalyticsController.h"
#include "game/progression/LevelProgressionController.h"
#include "game/ui/Language.h"
#include "game/ui/NotificationController.h"
#include "game/ui/SoundController.h"
#include "game/ui/TabViewController.h"
#include "game/ui/ViewController.h"

namespace app {

namespace {

// Empty until a loaded frame has been noted; an optional, because 0 would be a valid game time.
// Returned by reference so that callers set and reset the one stored value.
std::optional<double>& LoadedAt() {
  static std::optional<double> at;
  return at;
}

}  // namespace

// For example, 1.23456789 scales to 1234567.89, rounds to 1234568 and returns as 1.234568.
double RoundedSeconds(double seconds) { return std::round(seconds * 1e6) / 1e6; }

// The short-circuit keeps SharedInstance from being called while no instance exists.
bool GameAssembled() {
  return GameController::HasSharedInstance() && GameController::SharedInstance().isoController.Get() != nullptr;
}

bool GameLoaded() { return GameController::HasSharedInstance() && GameController::SharedInstance().gameLoaded; }

void NoteGameFrame() {
  // Only an empty slot is filled, so later frames can't move the load time.
  if (!LoadedAt() && GameLoaded()) LoadedAt() = engine::Time::GameTime();
}

void ResetGameReport() { LoadedAt().reset(); }

void AppendGameFigures(nlohmann::ordered_json& report) {
  if (!GameLoaded()) return;
  GameController& gc = GameController::SharedInstance();
  IsoController& world = *gc.isoController;
  CurrencyController& currencies = *gc.currencyController;
  HouseIsoController& houses = *world.houseIsoController;
  ShippingDepotController& depot = *world.shippingDepotController;

  // Noted at 2.5 and now at 10.0 gives 7.5. With no frame noted yet, the fallback is the current
  // time, which gives 0.
  report["loadedTime"] = RoundedSeconds(engine::Time::GameTime() - LoadedAt().value_or(engine::Time::GameTime()));
  report["tutorial"] = gc.IsTutorialMode;
  report["cash"] = currencies.TotalCash();
  report["cashPerSecond"] = currencies.CashPerSecond();
  report["goldenWool"] = currencies.GoldenWool();
  report["spiritWool"] = currencies.SpiritWool();
  report["builderOrbs"] = currencies.BuilderOrbs();
  report["woolLevel"] = gc.levelProgressionController->woolLevel;

  auto levels = nlohmann::ordered_json::array(), held = nlohmann::ordered_json::array(),
       capacity = nlohmann::ordered_json::array();
  // House indexes start at 1. A missing house still adds zeros, so the three arrays keep four
  // entries each and position 0 is house 1 in all of them.
  for (int index = 1; index <= 4; ++index) {
    const auto house = houses.GetHouseModelForHouseIndex(index);
    levels.push_back(house ? house->CurrentLevel : 0);
    held.push_back(house ? house->CurrentUtilization : 0.0);
    capacity.push_back(house ? house->MaxCapacityAfterResearch : 0.0);
  }
  report["houseLevels"] = levels;
  report["houseSheep"] = held;
  report["houseCapacity"] = capacity;
  report["runningSheep"] = world.factoryController->GetActiveSheepCount();

  auto vehicles = nlohmann::ordered_json::array();
  for (std::size_t i = 0; i < depot.VehicleDict().Size(); ++i) {
    const auto& vehicle = depot.VehicleDict().EntryAt(i).second;
    // The inner braces are key-value pairs, which the JSON library turns into one object per
    // vehicle.
    vehicles.push_back({{"id", vehicle->id}, {"level", vehicle->level}, {"capacity", vehicle->capacityAfterResearches}});
  }
  report["vehicles"] = vehicles;
  // Before the depot's cap, and without its warning check (which GetShippableWoolPerMinute
  // would run).
  report["woolPerMinute"] = houses.GetTotalUtilization() * currencies.WoolSackProductionRate();
  report["shippingCap"] = depot.GetMaxShippingRate();
}

void AppendShellFigures(nlohmann::ordered_json& report, int exceptions) {
  if (!GameLoaded()) return;
  GameController& gc = GameController::SharedInstance();
  const Language* language = Language::Instance();
  const ViewController& views = *gc.viewController;
  auto open = nlohmann::ordered_json::array();
  // Notification views follow the ordinary ones in the same array, whichever opened first.
  for (const auto& model : views.viewStack) open.push_back(ViewName(model->viewId));
  for (const auto& model : views.notificationViewStack) open.push_back(NotificationViewTypeName(model->nViewId));
  const TabViewController& tabs = *views.tabViewController;
  const NotificationController* bubbles = gc.notificationController.Get();
  // Without a Language instance the name falls back to EN, and without a notification controller
  // the bubble count is 0, so the four keys are present either way.
  report["ui"] = {
      {"language", language ? GameLanguageName(language->CurrentLanguage()) : GameLanguageName(GameLanguage::EN)},
      {"views", open},
      {"tab", tabs.IsTabPanelOpen() ? tabs.currentTabIndex : -1},
      {"bubbles", bubbles ? bubbles->notificationList().size() : 0}};
  report["sound"] = {{"played", SoundController::EffectsPlayed()}, {"dropped", SoundController::EffectsDropped()}};
  report["analytics"] = AnalyticsController::RecordedEvents();
  report["exceptions"] = exceptions;
}

}  // namespace app
