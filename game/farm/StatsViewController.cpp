/*
 * Fills the stats page in two steps: OnOpen looks up the controllers and writes the translated
 * captions and units, then LoadUI writes the figures. While the view is enabled a coroutine
 * repeats LoadUI, so figures move on but captions stay as they were at opening. Each group of
 * figures depends on one controller, and a group whose controller is null keeps the text it had.
 */
#include "game/farm/StatsViewController.h"

#include <cmath>

#include "engine/core/Culture.h"
#include "engine/ui/Text.h"
#include "game/core/CurrencyController.h"
#include "game/core/GameController.h"
#include "game/core/Utility.h"
#include "game/farm/HouseIsoController.h"
#include "game/farm/IsoController.h"
#include "game/progression/LevelProgressionController.h"
#include "game/ui/Language.h"
#include "game/ui/TabViewController.h"
#include "game/ui/ViewController.h"

namespace {

std::string Text(std::string_view key) { return Language::Instance()->GetText(key); }

void SetText(const engine::Handle<engine::ui::Text>& label, const std::string& text) {
  if (auto* t = label.Get()) t->SetText(text);
}

std::string General(float value) { return engine::Culture::Current()->ToString(value); }

}  // namespace

void StatsViewController::OnOpen(const ViewObject&) {
  if (GameController::HasSharedInstance()) {
    GameController& gc = GameController::SharedInstance();
    // Without a world the pointer keeps its earlier value, whereas the two below are overwritten
    // even with null.
    if (IsoController* world = gc.isoController.Get()) houseIsoController = world->houseIsoController.Get();
    currencyController = gc.currencyController.Get();
    levelProgressionController = gc.levelProgressionController.Get();
  }
  SetText(headerText, Text("Stats"));
  SetText(FarmValueText, Text("FarmValue"));
  SetText(FarmPopulationText, Text("FarmPopulation"));
  SetText(WoolText, Text("WoolValue"));
  SetText(SpiritWoolText, Text("SpiritWoolBonus"));
  SetText(WoolSackProductionRateText, Text("WoolSackProductionRate"));
  SetText(InternalCloningRateText, Text("InternalCloningRate"));
  SetText(WoolSackProducedText, Text("WoolSacksProduced"));
  SetText(LifeTimeEarningText, Text("LifeTimeEarning"));
  SetText(prestigeEarningsText, Text("Prestige") + " " + Text("EarningsBonus"));
  // The units must be read before LoadUI, which appends them to the two rate figures.
  woolSackProductionRateUnit = Text("WoolSackProductionRateUnit");
  internalHatcheryRateUnit = Text("InternalCloningRateUnit");
  LoadUI();
}

void StatsViewController::LoadUI() {
  if (LevelProgressionController* levels = levelProgressionController) {
    SetText(farmValue, Utility::ConvertToUIString(levels->GetFarmValue(), true));
    SetText(woolValue, General(levels->woolSackValue));
  }
  if (HouseIsoController* houses = houseIsoController) {
    // The fraction is cut off, not rounded: 12.9 counts as 12, so an incomplete sheep is not
    // shown.
    SetText(farmPopulation, Utility::ConvertToUIString(std::trunc(houses->GetTotalUtilization()), true));
    SetText(internalHatcheryRate, General(houses->SheepProduceInternalyPerHouse()) + " " + internalHatcheryRateUnit);
  }
  if (CurrencyController* currency = currencyController) {
    // Amount times bonus gives the percentage: 50 at a bonus of 2 is shown as +100 %.
    SetText(spiritWoolValue,
            "+" + Utility::ToNumberString(currency->SpiritWool() * double(currency->SpiritWoolBonus()), 0) + " %");
    SetText(woolSackProductionRate,
            Utility::ConvertToUIString(currency->GetShippableWoolPerMinute(), true) + " " + woolSackProductionRateUnit);
    SetText(woolSackProducedValue, Utility::ConvertToUIString(currency->WoolCountByLevel(), true));
    SetText(lifetimeEarningValue, Utility::ConvertToUIString(currency->CashOverLifeTime(), true));
    SetText(prestigeEarningValue, Utility::ConvertToUIString(currency->PrestigeEarning(), true));
  }
}

void StatsViewController::OnEnable() {
  // Stopping first keeps a repeated enable from leaving two refresh loops running.
  StopRefresh();
  refresh_ = StartCoroutine(LoadUIAfterInterval(kRefreshSeconds));
}

void StatsViewController::OnDisable() { StopRefresh(); }

void StatsViewController::StopRefresh() {
  if (refresh_) StopCoroutine(refresh_);
  // Emptying the handle makes a second stop harmless, as both OnEnable and OnDisable come through
  // here.
  refresh_ = {};
}

engine::Routine StatsViewController::LoadUIAfterInterval(float seconds) {
  while (true) {
    // The wait comes first because OnOpen has its own call to LoadUI for the first fill.
    co_await engine::WaitForSeconds(seconds);
    LoadUI();
  }
}

void StatsViewController::OnPressCrossBtn() {
  if (TabViewController* tabs = ViewController::Instance().tabViewController.Get()) tabs->OpenTab(kMenuTab, ViewObject{});
}
