/*
 * Shows one level on offer for a vehicle and carries out its purchase. CreateVehicle stores the
 * vehicle id, the shared table row, the depot and the price; UpdateStatus and OnPressUpgradeBtn
 * rely on them. A press compares the cash again, lets the depot check the upgrade, and only then
 * leaves the page, takes the cash and upgrades.
 */
#include "game/farm/VehicleUpgardeCellView.h"

#include <fmt/format.h>

#include <exception>
#include <span>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ColorConstants.h"
#include "game/core/CurrencyController.h"
#include "game/core/GameController.h"
#include "game/core/Utility.h"
#include "game/farm/IsoController.h"
#include "game/farm/ShippingDepotController.h"
#include "game/farm/VehicleUpgradeViewController.h"
#include "game/offers/PiggyBankController.h"
#include "game/ui/Language.h"
#include "game/ui/UIIconsData.h"

namespace {

void SetText(const engine::Handle<engine::ui::Text>& label, const std::string& text) {
  if (engine::ui::Text* t = label.Get()) t->SetText(text);
}

double Cash() { return GameController::SharedInstance().currencyController->TotalCash(); }

}  // namespace

void VehicleUpgardeCellView::CreateVehicle(int vId, std::shared_ptr<VehicleData> vData, int index,
                                           bool isUpgradeView) {
  vehicleId = vId;
  vehicleData = std::move(vData);
  shippingDepotController = GameController::SharedInstance().isoController->shippingDepotController.Get();
  const Language* language = Language::Instance();
  // Without a table row the cell is still filled in, as level 0, but OnPressUpgradeBtn refuses to
  // buy.
  const int level = vehicleData ? vehicleData->Level : 0;
  SetText(nameText, language->StringForKey("VehicleLevel", level));
  SetText(upgradeText, language->GetText(isUpgradeView ? "Upgrade" : "Hire"));
  if (engine::ui::Image* image = vehicleImage.Get())
    if (const UIIconsData* icons = UIIconsData::Instance(); icons && !icons->vehicleLevelSprites.empty())
      image->SetSprite(
          Utility::GetSpriteForLevel(std::span<const UIIconsData::SpriteRef>(icons->vehicleLevelSprites), level - 1));
  ShippingDepotController* depot = shippingDepotController.Get();
  if (!depot) return;
  // Capacity and price are asked of the depot by level, with research counted in, instead of being
  // read from the table row.
  SetText(capacityText, Utility::ConvertToUIString(depot->GetMaxCapacityAfterResearchForLevel(level), true) + " " +
                            language->GetText("WoolShippingUnit"));
  upgradeCost = depot->GetUpgradeCostAfterResearchForLevel(level);
  SetText(costText, Utility::ConvertToUIString(upgradeCost, true));
  // Has to follow the price above, since the button's state is judged by upgradeCost.
  UpdateStatus();
  if (engine::GameObject* b = bg.Get()) b->SetActive(index % 2 == 0);
}

void VehicleUpgardeCellView::UpdateStatus() {
  // Cash is read at the moment of the call, so a later change shows only when this runs again.
  const bool affordable = Cash() >= upgradeCost;
  if (engine::ui::Button* button = upgradeBtn.Get()) button->SetInteractable(affordable);
  if (engine::ui::Image* image = upgradeBtnImage.Get())
    image->SetColor(affordable ? ColorConstants::customBlue : engine::Color(kGrey, kGrey, kGrey, 1.0f));
}

void VehicleUpgardeCellView::OnPressUpgradeBtn() {
  // Equal cash shows an enabled button, but only more than the price buys.
  if (!vehicleData || !(Cash() > upgradeCost)) return;
  ShippingDepotController* depot = shippingDepotController.Get();
  if (!depot) return;
  // Every lookup before anything changes: a table error refuses the purchase with the cash kept.
  try {
    // The check reports a bad table by throwing. At this point the page, the cash and the fleet
    // are untouched, so returning is enough to call the purchase off.
    depot->CheckUpgradeVehicleWithData(vehicleId, *vehicleData);
  } catch (const std::exception& e) {
    engine::Log::Error(fmt::format("Vehicle {} cannot go to level {}: {}", vehicleId, vehicleData->Level, e.what()));
    return;
  }
  // Copies: going back to the depot page may reload what holds this row.
  const int id = vehicleId;
  // Sharing ownership keeps the row alive even if the cell is given another one meanwhile.
  const std::shared_ptr<VehicleData> row = vehicleData;
  const double price = upgradeCost;
  GameController& game = GameController::SharedInstance();
  // From here on only locals are used, the depot pointer included, because this call may reload
  // the cell.
  if (VehicleUpgradeViewController* page = vehicleUpgradeViewController.Get()) page->OnPressUpgradeBtn();
  // Takes the copied price, the same figure the cash was compared with above.
  game.currencyController->DeductCash(price);
  depot->UpgradeVehicleWithData(id, *row);
  game.piggyBankController->AddPiggyBank(1);
}
