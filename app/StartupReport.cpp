/*
 * Adds the general state of a run to a JSON report: train, silos, open views, payouts, camera,
 * clock and wipe flag. The figures come in stages: nothing without a shared game controller, only
 * "loaded" until GameLoaded holds, then the rest. Controllers that may be absent yield zeros,
 * empty arrays or null, so the keys stay the same for a reader of the report.
 */
#include <fmt/format.h>

#include <exception>
#include <string>
#include <string_view>

#include "app/GameReport.h"
#include "engine/core/DateTime.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "game/core/DatabaseManager.h"
#include "game/core/GameController.h"
#include "game/core/PlayerWipeController.h"
#include "game/farm/IsoController.h"
#include "game/farm/SiloIsoController.h"
#include "game/farm/SiloWelcomeBackViewController.h"
#include "game/farm/TouchCamera.h"
#include "game/farm/TrainController.h"
#include "game/ui/BuildViewController.h"
#include "game/ui/HUDNewViewContainer.h"
#include "game/ui/HudViewNames.h"
#include "game/ui/NewHudViewsController.h"
#include "game/ui/NotificationViewType.h"
#include "game/ui/TabViewController.h"
#include "game/ui/View.h"
#include "game/ui/ViewController.h"

namespace app {

namespace {

// The build page's pages and sub-pages by sub-tab, as the view ids name them.
constexpr std::string_view kBuildPages[] = {"HouseView", "ShippingDepotView", "SilosView"};
// Indexed by child position in the sub-page container, so the order must match the children there.
// The empty third entry means that position adds no name.
constexpr std::string_view kBuildSubPages[] = {"UpgradeHouseView", "UpgradeVehicleView", ""};

// The index of the first active child, or -1.
int ActiveChild(const engine::Transform* container) {
  if (!container) return -1;
  int index = 0;
  // Inactive children count towards the index: inactive, active, active gives 1. A null container
  // and one with no active child both give -1.
  for (const engine::Transform* child : container->Children()) {
    if (child->gameObject()->activeSelf()) return index;
    ++index;
  }
  return -1;
}

// Everything open, bottom to top: the view stack, its notification views, then, while the
// tab panel is up, the HUD view in it and (on the build page) the page it shows.
nlohmann::ordered_json OpenViews(const ViewController& views) {
  auto open = nlohmann::ordered_json::array();
  for (const auto& model : views.viewStack) open.push_back(ViewName(model->viewId));
  for (const auto& model : views.notificationViewStack) open.push_back(NotificationViewTypeName(model->nViewId));
  const TabViewController* tabs = views.tabViewController.Get();
  const NewHudViewsController* hud = views.newHudViewsController.Get();
  // With the panel closed or no HUD container, the names from the two stacks are the whole answer.
  if (!tabs || !tabs->IsTabPanelOpen() || !hud || !hud->hudNewViewContainer) return open;
  const BaseView* shown = hud->currentHUDViewObject.Get();
  if (!shown) return open;
  // The view object does not supply its id here, so the id is found by comparing pointers with the
  // container's entries.
  for (const auto& [id, view] : hud->hudNewViewContainer->hudViewObjects)
    if (view.Get() == shown) open.push_back(HudViewName(id));
  if (const auto* build = dynamic_cast<const BuildViewController*>(shown)) {
    // Page and sub-page are looked up separately and the page goes first: indices 0 and 1 append
    // "HouseView", then "UpgradeVehicleView". The bounds of 3 below are the table lengths and must
    // change with them; they also drop the -1 of a container with nothing active.
    const int page = ActiveChild(build->viewsContainer.Get());
    const int subPage = ActiveChild(build->subViewsContainer.Get());
    if (page >= 0 && page < 3) open.push_back(kBuildPages[page]);
    if (subPage >= 0 && subPage < 3 && !kBuildSubPages[subPage].empty()) open.push_back(kBuildSubPages[subPage]);
  }
  return open;
}

// Whole seconds in UTC, as --now takes them back.
std::string IsoUtc(const engine::DateTime& utc) {
  // Zero padding keeps the width fixed, so month 3 is written as 03. The Z is literal text and no
  // conversion happens here, so the argument must already be in UTC.
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}Z", utc.Year(), utc.Month(), utc.Day(), utc.Hour(),
                     utc.Minute(), utc.Second());
}

}  // namespace

void AppendStartupFigures(nlohmann::ordered_json& report) {
  if (!GameController::HasSharedInstance()) return;
  // Written before the GameLoaded check, so a reader can tell a game still loading from one that
  // does not exist, where the key is missing.
  report["loaded"] = GameAssembled();
  if (!GameLoaded()) return;
  GameController& gc = GameController::SharedInstance();
  IsoController& world = *gc.isoController;

  auto cars = nlohmann::ordered_json::array();
  int runs = 0;
  // Without a train controller the report still has the entry, with 0 runs and no cars.
  if (const TrainController* train = world.trainController.Get()) {
    runs = train->trainRuns;
    for (int id : train->trainCars) cars.push_back(id);
  }
  report["train"] = {{"runs", runs}, {"cars", cars}};

  const SiloIsoController* silos = world.siloIsoController.Get();
  nlohmann::ordered_json cap = nullptr;  // a silo count without a table row has none
  // A throw from the lookup leaves cap null instead of ending the report, so the count and all
  // later figures are still written.
  try {
    if (silos) cap = silos->GetAwayTimeCap();
  } catch (const std::exception&) {
  }
  // The permit and pending minutes are read from the database rather than the controller, so
  // stored values appear even when silos is null; the count then falls back to 0.
  report["silos"] = {{"count", silos ? silos->GetSiloInstalledCount() : 0},
                     {"permit", DatabaseManager::ReadInt(SiloIsoController::kPermitKey, 0)},
                     {"capMinutes", cap},
                     {"pendingMinutes", DatabaseManager::ReadFloat(SiloIsoController::kPauseIntervalKey, 0.0f)}};

  report["views"] = OpenViews(*gc.viewController);

  auto payouts = nlohmann::ordered_json::array();
  // Payouts is static, so this needs no welcome-back view to exist.
  for (const auto& payout : SiloWelcomeBackViewController::Payouts())
    payouts.push_back(
        {{"minutes", payout.minutes}, {"cash", payout.cash}, {"sheep", payout.sheep}, {"factor", payout.factor}});
  report["payouts"] = payouts;

  if (const TouchCamera* camera = GameController::WorldTouchCamera()) {
    // The position is relative to the camera's parent, not a world position.
    const glm::vec3 at = camera->transform()->localPosition();
    report["camera"] = {{"x", at.x},
                        {"y", at.y},
                        {"fov", camera->FieldOfView()},
                        {"bounds",
                         {{"minX", camera->minX}, {"maxX", camera->maxX}, {"minY", camera->minY}, {"maxY", camera->maxY}}}};
  } else {
    report["camera"] = nullptr;
  }
  // The clock is read as the report is built, so this value differs between otherwise equal runs.
  report["wallClock"] = IsoUtc(engine::DateTime::UtcNow());
  report["wipedOut"] = PlayerWipeController::IsPlayerAlreadyWipedOut();
}

}  // namespace app
