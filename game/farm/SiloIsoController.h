#pragma once
// The silos and the time-away cap. Stand-in until the silos arrive: its calls are recorded.

#include <map>
#include <string>
#include "game/core/StandInCalls.h"

class SiloIsoController {
 public:
  void CreateSilos() { StandInCalls::Record("SiloIsoController.CreateSilos"); }
  void ResetState() { StandInCalls::Record("SiloIsoController.ResetState"); }
  std::map<std::string, std::string> GetUserState() const { return {}; }
};
