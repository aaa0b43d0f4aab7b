/*
 * Fills one list row from a level's data and sells that level when its button is pressed. Create
 * has to run first, because it stores the house, the controllers and the researched price that the
 * later calls rely on. Affordable compares the farm's cash with that stored price, UpdateBtnStatus
 * turns the answer into the button's look, and the press asks it again before paying. A purchase
 * that passes its checks marks the house tutorial done, returns to the menu, deducts the cash and
 * then raises the house.
 */
#include "game/farm/HouseUpgradeCellView.h"

#include <exception>
#include <limits>
#include <span>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ColorConstants.h"
#include "game/core/Constants.h"
#include "game/core/CurrencyController.h"
#include "game/core/DatabaseManager.h"
#include "game/core/GameController.h"
#include "game/core/Utility.h"
#include "game/farm/HouseIsoController.h"
#include "game/farm/IsoController.h"
#include "game/offers/OrbBankController.h"
#include "game/offers/PiggyBankController.h"
#include "game/ui/HUDTabButtons.h"
#include "game/ui/HudView.h"
#include "game/ui/Language.h"
#include "game/ui/TabViewController.h"
#include "game/ui/UIIconsData.h"
#include "game/ui/ViewController.h"

namespace {

const engine::Color kGrey(0.55f, 0.55f, 0.55f, 1.0f);

}  // namespace

void HouseUpgradeCellView::Create(std::shared_ptr<const HouseData> data, int hIndex, int index, bool isUpgradeView) {
  houseData = std::move(data);
  houseIndex = hIndex;
  GameController& gc = GameController::SharedInstance();
  if (IsoController* iso = gc.isoController.Get()) houseIsoController = iso->houseIsoController.Get();
  currencyController = gc.currencyController.Get();
  if (!houseData) return;
  const int level = houseData->Level;
  const Language* language = Language::Instance();
  if (auto* t = houseName.Get()) t->SetText(language->StringForKey("HouseLevel", level));
  // The picture list starts at level 1, so level 1 takes entry 0 and level 5 takes entry 4.
  if (engine::ui::Image* image = houseImage.Get())
    if (UIIconsData* icons = UIIconsData::Instance(); icons && !icons->houseLevelSprites.empty())
      image->SetSprite(
          Utility::GetSpriteForLevel(std::span<const UIIconsData::SpriteRef>(icons->houseLevelSprites), level - 1));
  if (auto* t = btnText.Get()) t->SetText(language->GetText(isUpgradeView ? "Upgrade" : "Build"));

  // Without a house controller both defaults stand: the row shows capacity 0 and its button stays
  // off.
  double capacity = 0;
  upgradeCost = std::numeric_limits<double>::infinity();  // a price that cannot be read is never affordable
  if (HouseIsoController* hc = houseIsoController.Get()) {
    try {
      // The table cost goes through research before it is stored. The label, the affordability
      // check and the deduction all use this one figure, so the player pays the price shown.
      upgradeCost = hc->GetUpgradeCostAfterResearch(hc->GetUpgradeCostForLevel(level));
      capacity = hc->GetMaxCapacityAfterResearchForLevel(level);
    } catch (const std::exception& e) {
      engine::Log::Errorf("House level {} has no price: {}", level, e.what());
    }
  }
  if (auto* t = houseCapacity.Get()) t->SetText(Utility::ConvertToUIString(capacity, true));
  if (auto* t = houseCost.Get()) t->SetText(Utility::ConvertToUIString(upgradeCost, true));
  UpdateBtnStatus();
  // Even positions show the background and odd ones hide it, which stripes the list.
  if (engine::GameObject* back = bg.Get()) back->SetActive(index % 2 == 0);
}

bool HouseUpgradeCellView::Affordable() const {
  const CurrencyController* cash = currencyController.Get();
  // Equal is enough: cash of 80 buys a price of 80. Without a currency controller nothing is
  // affordable.
  return cash && cash->totalCash >= upgradeCost;
}

void HouseUpgradeCellView::UpdateBtnStatus() {
  const bool affordable = Affordable();
  if (engine::ui::Button* button = costBtn.Get()) button->SetInteractable(affordable);
  if (engine::ui::Image* image = costBtnImage.Get()) image->SetColor(affordable ? ColorConstants::customBlue : kGrey);
}

void HouseUpgradeCellView::OnPressUpgradeBtn() {
  // Everything that can refuse the purchase is asked before anything changes.
  HouseIsoController* hc = houseIsoController.Get();
  CurrencyController* cash = currencyController.Get();
  if (!hc || !cash || !houseData) return;
  const int level = houseData->Level;
  if (!hc->CanUpgradeHouseAtIndex(houseIndex, level)) return;
  // An empty plot has no model and passes; a house at level 5 refuses the rows of levels 3 and 5.
  if (const auto model = hc->GetHouseModelForHouseIndex(houseIndex); model && model->CurrentLevel >= level) {
    engine::Log::Errorf("House {} is at level {} already; level {} is not sold again", houseIndex,
                        model->CurrentLevel, level);
    return;
  }
  // Asked afresh because the button's state can lag behind the cash between two refreshes.
  if (!Affordable()) return;

  // Set before the menu is opened, since the menu reads this flag to decide whether its arrow
  // shows.
  DatabaseManager::SetBool(Constants::HouseTutorialCompletedKey, true);
  if (TabViewController* tabs = ViewController::Instance().tabViewController.Get())
    tabs->OpenSubTab(HudView::BuildView, HUDTabButtons::Build, ViewObject(0));
  // Paid before the upgrade, whose backup then holds the paid cash.
  cash->DeductCash(upgradeCost);
  hc->UpgradeHouseAtIndex(houseIndex, level);
  GameController& gc = GameController::SharedInstance();
  if (PiggyBankController* piggy = gc.piggyBankController.Get()) piggy->AddPiggyBank(1);
  if (OrbBankController* orbs = gc.orbBankController.Get()) orbs->AddOrbBank();
}
