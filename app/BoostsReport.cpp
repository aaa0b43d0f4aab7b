/*
 * Reads the loaded game's boost models, the objects the boosts act on and the recent warps, and
 * writes one report section for each. Before the load it adds nothing. After it, a missing
 * controller gives a neutral value instead of dropping its key, so readers of the report find the
 * same fields.
 */
#include "app/GameReport.h"

#include "engine/objects/Engine.h"
#include "game/core/CurrencyController.h"
#include "game/core/GameController.h"
#include "game/core/GameState.h"
#include "game/farm/DroneIsoController.h"
#include "game/farm/FactoryController.h"
#include "game/farm/IsoController.h"
#include "game/offers/BoostsController.h"
#include "game/ui/ClickerEventHandler.h"

namespace app {

// "boosts": the seven models in BoostType order ({type, active, remaining seconds (negative
// once over), price, null for the double-cash boost, which is not sold}); "boostEffects":
// what the boost events' subscribers hold; "warps": the last ten payouts of the warp
// computation with their source.
void AppendBoostFigures(nlohmann::ordered_json& report) {
  if (!GameLoaded()) return;
  GameController& game = GameController::SharedInstance();
  BoostsController* boosts = game.boostsController.Get();

  auto list = nlohmann::ordered_json::array();
  // The index is both the reported type and the enum value, so the BoostType values must run from
  // 0 without gaps.
  for (int i = 0; i < kBoostTypeCount; ++i) {
    const BoostType type = static_cast<BoostType>(i);
    const BoostModel* model = boosts ? boosts->Find(type) : nullptr;
    nlohmann::ordered_json row;
    row["type"] = i;
    row["active"] = model && model->isActive;
    row["remaining"] = model ? RoundedSeconds(model->GetRemainingTime().TotalSeconds()) : 0.0;
    // The price is also null when there is no boosts controller, which keeps the call below from
    // using a null pointer.
    if (type == BoostType::DoubleCashForAds || !boosts)
      row["price"] = nullptr;
    else
      row["price"] = boosts->Price(type);
    list.push_back(std::move(row));
  }
  report["boosts"] = std::move(list);

  const ClickerEventHandler* clicker = engine::Engine::Instance().FindObjectOfType<ClickerEventHandler>(true);
  // The factory and the birds hang off the iso controller, so it is tested before either is
  // reached.
  const FactoryController* factory = game.isoController ? game.isoController->factoryController.Get() : nullptr;
  const DroneIsoController* birds = game.isoController ? game.isoController->droneIsoController.Get() : nullptr;
  const CurrencyController* currencies = game.currencyController.Get();
  const GameState* state = game.gameState.Get();
  nlohmann::ordered_json effects;
  effects["autoClone"] = clicker && clicker->unlimitedSpawning;
  effects["uncapped"] = factory && factory->unlimitedSheepBoostEnabled;
  // The multiplier counts only while its switch is on: a stored 5 with the switch off reports 1.0.
  effects["cashMultiplier"] =
      currencies && currencies->xCashBoostEnabled ? double(currencies->xCashBoostMult) : 1.0;
  // The whole && chain is the condition, so without the factory, its flag or the state the factor
  // is 1.
  effects["runningFactor"] = factory && factory->runningBonusBoostEnabled && state ? state->runningBonusMultiplyer : 1;
  effects["eliteBirds"] = birds && birds->unlimitedBirds;
  report["boostEffects"] = std::move(effects);

  // The warp records are static and need no controller instance.
  auto warps = nlohmann::ordered_json::array();
  for (const WarpRecord& warp : BoostsController::RecentWarps())
    warps.push_back({{"source", warp.source}, {"minutes", double(warp.minutes)}, {"cash", warp.cash}, {"sheep", warp.sheep}});
  report["warps"] = std::move(warps);
}

}  // namespace app
