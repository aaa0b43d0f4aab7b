#include "game/offers/BoostsController.h"

#include <algorithm>
#include <cmath>

#include "game/core/CurrencyController.h"
#include "game/core/GameController.h"
#include "game/farm/HouseIsoController.h"
#include "game/farm/HouseModel.h"
#include "game/farm/IsoController.h"
#include "game/farm/ShippingDepotController.h"
#include "game/progression/LevelProgressionController.h"

std::map<std::string, double> BoostsController::WARPTime(float mins) {
  GameController& gc = GameController::SharedInstance();
  const HouseIsoController& houses = *gc.isoController->houseIsoController;
  const CurrencyController& currencies = *gc.currencyController;
  // All sums in double precision, in this order.
  const double held = houses.GetTotalUtilization();
  const float perMinute = houses.SheepProduceInternalyPerHouse();
  const double shipping = gc.isoController->shippingDepotController->GetMaxShippingRate();
  const double spiritWool = currencies.SpiritWool();
  const float spiritBonus = currencies.SpiritWoolBonus();
  const float woolRate = currencies.WoolSackProductionRate();
  const float sackValue = gc.levelProgressionController->woolSackValue;
  const double t = double(mins);

  const double woolValue = (spiritWool * spiritBonus / 100.0 + 1.0) * sackValue;
  const double k = woolValue * double(perMinute * woolRate);
  double fill = 0.0, sheep = 0.0;
  for (const auto& house : houses.HouseModelList()) {
    const double m = std::min(houses.GetMaxActiveTimeForHouse(house->houseIndex), t);
    fill += k * (m + m * m) * 0.5;
    sheep += m * perMinute;
  }
  // What the full houses make plus what the filling ones add, capped by what the fleet ships.
  const double cash = std::min(held * woolRate * woolValue * t + fill, shipping * woolValue * t);
  return {{"MoneyMadeWhileAwayKey", cash}, {"SheepMadeWhileAwayKey", std::trunc(sheep)}};
}
