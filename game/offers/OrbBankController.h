#pragma once
// The orb bank. Stand-in until banks arrive: its calls are recorded.

#include <map>
#include <string>
#include "game/core/StandInCalls.h"

class OrbBankController {
 public:
  OrbBankController() { StandInCalls::Record("OrbBankController()"); }
  void Initialize() { StandInCalls::Record("OrbBankController.Initialize"); }
  std::map<std::string, std::string> GetUserState() const { return {}; }
};
