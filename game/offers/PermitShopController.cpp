/*
 * Holds the permit rows and turns a buy request into a deduction, a stored purchase and a research
 * upgrade. Initialize clears the table, so it has to run before AddPermitData, which gives each
 * row its saved purchase flag as it is filed. BuyPermit checks and takes payment, then
 * PermitPurchaseSuccessFull marks the row, stores the flag, updates the page and raises the
 * research. The cloud backup reads those stored flags rather than the rows.
 */
#include "game/offers/PermitShopController.h"

#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "game/core/Constants.h"
#include "game/core/CurrencyController.h"
#include "game/core/DatabaseManager.h"
#include "game/core/EventManager.h"
#include "game/core/GameController.h"
#include "game/farm/IsoController.h"
#include "game/online/AnalyticsController.h"
#include "game/progression/ResearchController.h"
#include "game/ui/HUDTabButtons.h"
#include "game/ui/HudView.h"
#include "game/ui/PermitShopViewController.h"
#include "game/ui/TabViewController.h"
#include "game/ui/ViewController.h"

namespace {

constexpr const char* kPurchasedKey = "PermitPurchasedKey";
constexpr const char* kPanKey = "PanToPermitShop";

std::string N(int value) { return std::to_string(value); }

// Null when either controller is unset, so callers test the result before using it.
ResearchController* Research() {
  IsoController* iso = GameController::SharedInstance().isoController.Get();
  return iso ? iso->researchController.Get() : nullptr;
}

TabViewController* Tabs() {
  ViewController* views = GameController::SharedInstance().viewController.Get();
  return views ? views->tabViewController.Get() : nullptr;
}

}  // namespace

std::string PermitTypeName(int permitId) {
  switch (static_cast<PermitType>(permitId)) {
    case PermitType::VehiclePermit: return "VehiclePermit";
    case PermitType::HousingPermit: return "HousingPermit";
    case PermitType::ResearchPermit: return "ResearchPermit";
  }
  // An id outside the enum survives the cast and matches no case, so 7 comes out as "7".
  return N(permitId);
}

void PermitShopController::Initialize() { permitsDict.Clear(); }

void PermitShopController::AddPermitData(std::shared_ptr<PermitData> data) {
  if (!data) throw std::invalid_argument("a permit row must not be null");
  // The saved flag replaces whatever value the row arrived with.
  data->purchased = DatabaseManager::GetBool(kPurchasedKey + N(data->permitID), false);
  if (data->purchased) boughtAnyPermit = true;
  // Saves from before the research keys were renamed keep the level under the old key.
  const std::string epic = N(data->permitEpicID);
  // Clearing the old key makes the move happen once. An old level of 3 goes to the new key; the
  // next load reads 0 and skips the block, so it cannot overwrite a level gained since.
  const int oldLevel = DatabaseManager::GetInt("EpicResearchesCountKey" + epic, 0);
  if (oldLevel != 0) {
    DatabaseManager::SetInt("EpicResearchesCountKey" + epic, 0);
    DatabaseManager::SetInt("EpicResearchLevelKey" + epic, oldLevel);
  }
  // Copied out first, because data may already be emptied by the move when the other argument is
  // evaluated.
  const int id = data->permitID;
  permitsDict.Add(id, std::move(data));
}

const PermitData* PermitShopController::Find(int permitId) const {
  const auto* found = permitsDict.Find(permitId);
  return found && *found ? found->get() : nullptr;
}

// The page is kept even when there is no research controller, so a later purchase can still update
// it; the prices then stay as they were.
void PermitShopController::ViewLoaded(PermitShopViewController* view) {
  permitShopController = view;
  const ResearchController* research = Research();
  if (!research) return;
  // The price is changed in the shared row itself, so BuyPermit sees the 0. It is not written to
  // the database.
  for (const auto& [id, permit] : permitsDict)
    if (permit && permit->permitStatus && research->GetEpicResearchUpgradeCount(permit->permitEpicID) >= 1)
      permit->permitCost = 0;
}

bool PermitShopController::BuyPermit(int permitId) {
  auto* found = permitsDict.Find(permitId);
  PermitData* permit = found && *found ? found->get() : nullptr;
  if (!permit || !permit->permitStatus || permit->purchased) {
    // A second tap, a stale cell or a permit withdrawn from sale: nothing to sell.
    engine::Log::Errorf("Permit {} cannot be bought: {}", permitId,
                        !permit ? "no such permit" : (permit->purchased ? "already bought" : "not offered"));
    return false;
  }
  GameController& game = GameController::SharedInstance();
  CurrencyController* currencies = game.currencyController.Get();
  // A balance equal to the cost is enough. A missing currency controller is handled like a short
  // balance.
  if (!currencies || currencies->goldenWool < double(permit->permitCost)) {
    if (TabViewController* tabs = Tabs()) tabs->OpenSubTab(HudView::ShopNewView, HUDTabButtons::Build, kGoldenWoolShopPage);
    return false;
  }
  // A free permit skips only the deduction; the grant, the analytics and the backup still follow.
  if (permit->permitCost > 0) currencies->DeductGoldenWool(permit->permitCost);
  // Has to come before the backup request, since GetUserState takes purchases from the database.
  PermitPurchaseSuccessFull(*permit, true);
  const std::string name = PermitTypeName(permit->permitID);
  AnalyticsController::PermitPurchasedAnalytics(name);
  AnalyticsController::SinkGoldenWoolAnalytics(double(permit->permitCost), "Permit", name);
  game.BackupUserStateOnServer();
  boughtAnyPermit = true;
  return true;
}

void PermitShopController::PermitPurchaseSuccessFull(PermitData& permit, bool playStamp) {
  permit.purchased = true;
  DatabaseManager::SetBool(kPurchasedKey + N(permit.permitID), true);
  // With no page opened the view update is skipped, and the purchase and the research upgrade
  // still go through.
  if (PermitShopViewController* view = permitShopController.Get()) {
    if (playStamp)
      view->PlayPurchased(permit.permitID);
    else
      view->UpdateButtonState(permit.permitID);
  }
  if (ResearchController* research = Research())
    research->FullyUpgradeEpicResearch(permit.permitEpicID);
}

void PermitShopController::BuildingClicked() {
  // The stored count runs 0, 1, 2, 3 over the taps that pan and then rests at 4, which is above
  // kMaxPans. A tap before the game has loaded returns early and does not use one up.
  const int pans = DatabaseManager::GetInt(kPanKey, 0);
  if (pans > kMaxPans || !GameController::SharedInstance().gameLoaded) return;
  DatabaseManager::SetInt(kPanKey, pans + 1);
  PanToBuilding();
}

void PermitShopController::PanToBuilding() {
  engine::Transform* target = building.Get();
  if (!target) target = transform();
  const glm::vec3 at = target->position();
  GameController::SharedInstance().PanCameraToPosition(at.x, at.y, at.z, PanFOV);
}

std::map<std::string, std::string> PermitShopController::GetUserState() const {
  std::map<std::string, std::string> state;
  // Goes over the loaded rows, so a purchase saved under an id without a row is not reported.
  // Permits not bought are listed as "0".
  for (const auto& [id, permit] : permitsDict)
    if (permit) state["PermitPurchased_" + N(id)] = DatabaseManager::GetBool(kPurchasedKey + N(id), false) ? "1" : "0";
  return state;
}

bool PermitShopController::ShouldFirePermitShopNotification() {
  // A missing session number reads as 0, so neither that nor the first session passes the test.
  return !DatabaseManager::GetBool(Constants::IsPermitShopAlreadyOpened, false) &&
         DatabaseManager::GetInt(Constants::sessionNumber, 0) > 1;
}

engine::Routine PermitShopController::PermitShopNotificationViewCr() {
  co_await engine::WaitForSeconds(kNotificationDelay);
  // Tested after the wait, so a shop-opened flag stored during the delay still stops the
  // notification.
  if (ShouldFirePermitShopNotification()) EventManager::DoFirePermitShopNotificationEvent();
}
