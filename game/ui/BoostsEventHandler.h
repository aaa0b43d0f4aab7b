#pragma once
// The boost tab's button handlers. A purchase with enough golden wool pays, starts the boost
// or warp and counts a boost use; a timed boost then closes the tab, a warp leaves it open.
// Without enough golden wool the shop's golden-wool page opens instead (nothing in the
// tutorial).

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "game/offers/BoostType.h"

class BoostsViewController;
class CurrencyController;
struct GameState;

class BoostsEventHandler : public engine::Component {
 public:
  void Awake() override;

  void OnUnlimitedSheepProductionClick() { Buy(BoostType::UnlimitedSheepForWool); }
  void OnUnlimitedBirdsClick() { Buy(BoostType::UnlimitedBirds); }
  void OnRunningBonusClick() { Buy(BoostType::RunningBonus); }
  void OnWARP1HourClick() { Buy(BoostType::Warp1Hour); }
  void OnWARP4HourClick() { Buy(BoostType::Warp4Hour); }
  void OnWARP8HoursClick() { Buy(BoostType::Warp8Hour); }
  void OnSpinWheelClick();
  void OnWatchAdsClick();
  void OnCrossClick();

  // The analytics label of a purchase; "" for the double-cash boost, which is not sold here.
  static const char* AnalyticsLabel(BoostType type);

  engine::Handle<BoostsViewController> boostsViewController;
  engine::Handle<CurrencyController> currencyController;
  const GameState* gameState = nullptr;

 private:
  void Take();
  void Buy(BoostType type);
  static void OpenMarketForGoldenWool();
};
