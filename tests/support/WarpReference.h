#pragma once
// The warp payout walked through time, to check the closed form against. It takes the same
// read-out as the game (held sheep U, per-house production p, wool rate r, fleet S, wool
// value v, k = v x (p x r), each house's active time m) and walks t minutes in one-second
// steps (the last one shorter), split wherever a house fills up. A step of D minutes with
// midpoint s earns (U r v + the sum over houses still filling at s of k (s + 1/2)) D, summed
// with compensation. The fleet caps the total, and the sheep are p min(t, m) per house.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "game/core/CurrencyController.h"
#include "game/core/GameController.h"
#include "game/farm/HouseIsoController.h"
#include "game/farm/HouseModel.h"
#include "game/farm/IsoController.h"
#include "game/farm/ShippingDepotController.h"
#include "game/progression/LevelProgressionController.h"

namespace warp_reference {

struct ReadOut {
  double held = 0;      // U
  float perMinute = 0;  // p
  float woolRate = 0;   // r
  double shipping = 0;  // S
  double woolValue = 0; // v
  double k = 0;
  std::vector<double> activeTimes;  // m of each house, in list order
};

struct Payout {
  double cash = 0;
  double sheep = 0;
};

// Kahan-Babuska (Neumaier) summation.
class Sum {
 public:
  void Add(double x) {
    const double t = sum_ + x;
    if (std::fabs(sum_) >= std::fabs(x))
      c_ += (sum_ - t) + x;
    else
      c_ += (x - t) + sum_;
    sum_ = t;
  }
  double Value() const { return sum_ + c_; }

 private:
  double sum_ = 0, c_ = 0;
};

// The figures WARPTime reads, from the running game.
inline ReadOut Read() {
  GameController& gc = GameController::SharedInstance();
  const HouseIsoController& houses = *gc.isoController->houseIsoController;
  const CurrencyController& currencies = *gc.currencyController;
  ReadOut in;
  in.held = houses.GetTotalUtilization();
  in.perMinute = houses.SheepProduceInternalyPerHouse();
  in.woolRate = currencies.WoolSackProductionRate();
  in.shipping = gc.isoController->shippingDepotController->GetMaxShippingRate();
  const double spiritWool = currencies.SpiritWool();
  const float spiritBonus = currencies.SpiritWoolBonus();
  const float sackValue = gc.levelProgressionController->woolSackValue;
  in.woolValue = (spiritWool * spiritBonus / 100.0 + 1.0) * sackValue;
  const float rate = in.perMinute * in.woolRate;
  in.k = in.woolValue * double(rate);
  for (const auto& house : houses.HouseModelList()) in.activeTimes.push_back(houses.GetMaxActiveTimeForHouse(house->houseIndex));
  return in;
}

// Walks t minutes of the read-out.
inline Payout Walk(const ReadOut& in, double t) {
  Payout out;
  if (!(t > 0)) return out;
  std::vector<double> splits;
  for (double m : in.activeTimes)
    if (m > 0 && m < t) splits.push_back(m);
  std::sort(splits.begin(), splits.end());
  const double base = in.held * double(in.woolRate) * in.woolValue;
  Sum cash;
  std::size_t nextSplit = 0;
  double from = 0;
  std::int64_t second = 0;
  while (from < t) {
    double to = std::min(double(second + 1) / 60.0, t);
    while (nextSplit < splits.size() && splits[nextSplit] <= from) ++nextSplit;
    const bool split = nextSplit < splits.size() && splits[nextSplit] < to;
    if (split) to = splits[nextSplit];
    const double span = to - from;
    const double s = (from + to) / 2.0;
    double rate = base;
    for (double m : in.activeTimes)
      if (s < m) rate += in.k * (s + 0.5);
    cash.Add(rate * span);
    from = to;
    if (!split) ++second;
  }
  out.cash = std::min(cash.Value(), in.shipping * in.woolValue * t);
  Sum sheep;
  for (double m : in.activeTimes) sheep.Add(double(in.perMinute) * std::min(t, m));
  out.sheep = std::trunc(sheep.Value());
  return out;
}

}  // namespace warp_reference
