#pragma once
// The boosts and warps, on the scene's boosts object. Stand-in until boosts arrive: no boost
// runs, and the calls are recorded; the warp computation (what the farm makes in a span of
// minutes, for the warps and for time away) is real.

#include <map>
#include <string>

#include "engine/objects/Component.h"
#include "game/core/StandInCalls.h"

class BoostsController : public engine::Component {
 public:
  void Create() { StandInCalls::Record("BoostsController.Create"); }
  void LoadBoosts() { StandInCalls::Record("BoostsController.LoadBoosts"); }
  void SaveState() { StandInCalls::Record("BoostsController.SaveState"); }

  // The payout of `mins` minutes: "MoneyMadeWhileAwayKey" (cash) and "SheepMadeWhileAwayKey"
  // (whole sheep). Nothing is credited.
  static std::map<std::string, double> WARPTime(float mins);
  static std::map<std::string, double> SiloWARPTime(float mins) { return WARPTime(mins); }
};
