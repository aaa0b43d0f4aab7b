/*
 * Fills the island's build screen from the building controllers and turns taps on it into
 * purchases. OnOpen loads the five rows, then starts a routine that recolours the current prices
 * as the held orbs change, until the buildings are at their top level or the view is disabled.
 * BuildButtonClicked reveals a buy button, and BuyButtonClicked passes the purchase to the island.
 * The island's isTutorialCompleted flag decides both which slots answer and whether the view may
 * close. Slots are laid out on opening only, while colours and buy buttons read the controllers'
 * level at that moment.
 */
#include "game/ui/IsoExpansionViewController.h"

#include "engine/core/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/CurrencyController.h"
#include "game/core/GameController.h"
#include "game/core/Utility.h"
#include "game/progression/BaseExpansionController.h"
#include "game/progression/IsoMapExpansionController.h"
#include "game/ui/IsoExpansionTutorialViewController.h"
#include "game/ui/Language.h"
#include "game/ui/ViewController.h"

namespace {

constexpr int kStatue = 4;
// The rows in their loading order: castle, balloon, statue, nest, temple.
constexpr std::array<int, 5> kLoadOrder = {1, 3, 4, 5, 2};
// The price refresh's order: statue, temple, balloon, castle, nest.
constexpr std::array<int, 5> kRefreshOrder = {4, 2, 3, 1, 5};

// A slot below 0 or past the end of the list gives null, so a row's lists may differ in length and
// callers simply skip the missing piece.
template <class T>
T* At(const std::vector<engine::Handle<T>>& list, int slot) {
  return slot >= 0 && slot < int(list.size()) ? list[std::size_t(slot)].Get() : nullptr;
}

void Show(engine::GameObject* object, bool value) {
  if (object) object->SetActive(value);
}

// BuildButtonClicked takes a null tour as a refusal, so without one no slot answers until the
// tutorial is completed.
IsoExpansionTutorialViewController* Tour() {
  if (engine::GameObject* object = ViewController::Instance().isoExpansionTutorialViewController.Get())
    return object->GetComponent<IsoExpansionTutorialViewController>();
  return nullptr;
}

}  // namespace

IsoExpansionBuildingSlots* IsoExpansionViewRefs::ForType(int type) {
  switch (type) {
    case 1: return &castle;
    case 2: return &temple;
    case 3: return &balloon;
    case 4: return &statue;
    case 5: return &nest;
    default: return nullptr;
  }
}

IsoMapExpansionController* IsoExpansionViewController::Island() const {
  return GameController::HasSharedInstance() ? GameController::SharedInstance().isoMapExpansionController.Get() : nullptr;
}

BaseExpansionController* IsoExpansionViewController::GetBaseControllerByType(int type) {
  IsoMapExpansionController* island = Island();
  if (!island || type < 1 || type > 5) return nullptr;
  // Types count from 1 and Buildings() from 0, so the statue, type 4, is entry 3.
  return island->Buildings()[std::size_t(type) - 1];
}

void IsoExpansionViewController::Init() {
  initialised_ = true;
  priceTextColor = engine::Color(52.0f / 255.0f, 39.0f / 255.0f, 144.0f / 255.0f, 1.0f);
  if (!refs) refs = GetComponent<IsoExpansionViewRefs>();
  PriceTextdelay = kPriceTextDelay;
}

void IsoExpansionViewController::OnOpen(const ViewObject&) {
  if (!initialised_) Init();
  isClosed = false;
  IsoExpansionViewRefs* r = refs.Get();
  if (r && r->headingText) r->headingText->SetText(Language::Instance()->GetText("BaseBuildingViewHeading"));
  for (int type : kLoadOrder) LoadRow(type);
  // A price routine left from an earlier opening is stopped first, or two would run side by side.
  StopAllCoroutines();
  const IsoMapExpansionController* island = Island();
  if (island && !island->AllBuildingsAtMaxLevel()) StartCoroutine(PriceRefresh());
}

void IsoExpansionViewController::OnDisable() { StopAllCoroutines(); }

void IsoExpansionViewController::LoadRow(int type) {
  IsoExpansionViewRefs* r = refs.Get();
  IsoExpansionBuildingSlots* row = r ? r->ForType(type) : nullptr;
  BaseExpansionController* building = GetBaseControllerByType(type);
  if (!row || !building) return;
  const std::size_t index = std::size_t(type) - 1;
  const int upgrades = building->GetTotalUpgrades();
  totalUpgrades[index] = upgrades;
  currentLevels[index] = building->CurrentLevel();
  currentUpgradeCosts[index] = building->GetCurrentUpgradeCost();
  const std::string buy = Language::Instance()->GetText("Buy");
  const int slots = int(row->Slots());
  // Levels without a slot are only logged; the row still shows those it has room for.
  if (upgrades > slots)
    engine::Log::Error("The build view shows " + std::to_string(slots) + " of the " + std::to_string(upgrades) +
                       " levels of the island's " + building->AnalyticsName());
  for (int s = 0; s < slots; ++s) {
    // Slots beyond the building's levels are not shown.
    if (engine::ui::Button* button = At(row->UpgradeButtons, s)) button->gameObject()->SetActive(s < upgrades);
    if (s >= upgrades) continue;
    // Each slot is first reset to its locked look, and the branches below then switch on what the
    // level calls for. Without the reset, a reopened view could keep the glow or the buy button of
    // an earlier level.
    if (auto* text = At(row->BuyTexts, s)) text->SetText(buy);
    Show(At(row->BuyButton, s), false);
    if (auto* button = At(row->UpgradeButtons, s)) button->SetInteractable(false);
    Show(At(row->CheckSigns, s), false);
    Show(At(row->GlowObjs, s), false);
    const std::string price = Utility::ConvertToUIString(building->GetUpgradeCost(s), true);
    engine::ui::Text* priceText = At(row->PricesTexts, s);
    if (priceText) {
      priceText->SetColor(kPriceGrey);
      priceText->SetText(price);
      priceText->gameObject()->SetActive(false);
    }
    if (auto* text = At(row->DialogPriceTexts, s)) text->SetText(price);
    engine::ui::Image* icon = At(row->IconImages, s);
    Show(icon ? icon->gameObject() : nullptr, false);

    const int level = currentLevels[index];
    // With five upgrades at level 2, slots 0 and 1 get check signs, slot 2 gets the price, the
    // glow and a working button, and slots 3 and 4 stay locked without an icon.
    if (s < level) {
      Show(At(row->CheckSigns, s), true);
      Show(icon ? icon->gameObject() : nullptr, true);
    } else if (s == level) {
      if (priceText) priceText->gameObject()->SetActive(true);
      Show(At(row->GlowObjs, s), true);
      Show(icon ? icon->gameObject() : nullptr, true);
      if (auto* button = At(row->UpgradeButtons, s)) button->SetInteractable(true);
    }
  }
  ColourPrice(type);
}

void IsoExpansionViewController::ColourPrice(int type) {
  IsoExpansionViewRefs* r = refs.Get();
  IsoExpansionBuildingSlots* row = r ? r->ForType(type) : nullptr;
  BaseExpansionController* building = GetBaseControllerByType(type);
  // At the top level no slot is next, so there is no price to colour.
  if (!row || !building || building->IsAtMaxLevel()) return;
  engine::ui::Text* price = At(row->PricesTexts, building->CurrentLevel());
  if (!price) return;
  const CurrencyController* currencies =
      GameController::HasSharedInstance() ? GameController::SharedInstance().currencyController.Get() : nullptr;
  // Without a currency controller the player counts as holding nothing, which turns any price
  // above zero red.
  const double held = currencies ? currencies->BuilderOrbs() : 0.0;
  // A price equal to the orbs held is affordable: 50 orbs pay a price of 50.
  bool affordable = building->GetCurrentUpgradeCost() <= held;
  // The castle has a second condition besides its price, so it can show red even when the orbs
  // suffice.
  if (type == 1) {
    const IsoMapExpansionController* island = Island();
    affordable = affordable && island && island->IsCastleUpgradeAble();
  }
  price->SetColor(affordable ? priceTextColor : kPriceRed);
}

void IsoExpansionViewController::RefreshPrices() {
  for (int type : kRefreshOrder) ColourPrice(type);
}

// The wait comes first because LoadRow has already coloured the prices. The end condition is
// tested after each refresh, so the loop stops by itself once nothing is left to buy or the island
// is gone.
engine::Routine IsoExpansionViewController::PriceRefresh() {
  for (;;) {
    co_await engine::WaitForSeconds(PriceTextdelay);
    RefreshPrices();
    const IsoMapExpansionController* island = Island();
    if (!island || island->AllBuildingsAtMaxLevel()) co_return;
  }
}

void IsoExpansionViewController::BuildButtonClicked(int type) {
  IsoMapExpansionController* island = Island();
  if (!island) return;
  if (!island->isTutorialCompleted) {
    // The tour lets the statue's slot through, and only once it asks for it.
    IsoExpansionTutorialViewController* tour = Tour();
    if (type != kStatue || !tour || !tour->allowedToClickOnStatue) return;
    // The tour hears of the tap before the buy button appears, and the tap then goes on like an
    // ordinary one.
    tour->StatueClicked();
  }
  IsoExpansionViewRefs* r = refs.Get();
  if (!r) return;
  // Every building's buy buttons over its own slots.
  for (int t = 1; t <= 5; ++t)
    if (IsoExpansionBuildingSlots* row = r->ForType(t))
      for (const auto& buy : row->BuyButton) Show(buy.Get(), false);
  BaseExpansionController* building = GetBaseControllerByType(type);
  IsoExpansionBuildingSlots* row = r->ForType(type);
  if (!building || !row) return;
  // The scale is set to zero before the button is activated, so it grows into view instead of
  // flashing at full size. The level is read now, not taken from currentLevels. A level without a
  // slot shows no button.
  if (engine::GameObject* buy = At(row->BuyButton, building->CurrentLevel())) {
    buy->transform()->SetLocalScale(glm::vec3(0.0f));
    buy->SetActive(true);
    engine::TransformTweens::Scale(buy->transform(), 1.0f, kBuyButtonGrowSeconds);
  }
}

// After the tour the first call closes the view and sets isClosed, so the last line does nothing.
// During the tour the first call is refused and leaves isClosed false; if the upgrade completes
// the tutorial, the second call can close the view.
void IsoExpansionViewController::BuyButtonClicked(int type) {
  OnPressClose();
  if (IsoMapExpansionController* island = Island()) island->UpgradeBuilding(type);
  if (!isClosed) OnPressClose();
}

// A missing island is treated like an unfinished tour: the view stays open. Resetting isClosed
// here is what lets BuyButtonClicked try again after the purchase.
void IsoExpansionViewController::OnPressClose() {
  const IsoMapExpansionController* island = Island();
  if (!island || !island->isTutorialCompleted) {
    isClosed = false;
    return;
  }
  isClosed = true;
  ViewController::Instance().RemoveViewAndShowBuildButton();
}
