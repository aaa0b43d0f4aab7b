#pragma once
// The orb bank. Stand-in until banks arrive: its calls are recorded.

#include <map>
#include <string>
#include "game/core/StandInCalls.h"
#include "game/core/UserStateRestore.h"

class OrbBankController {
 public:
  OrbBankController() { StandInCalls::Record("OrbBankController()"); }
  void Initialize() { StandInCalls::Record("OrbBankController.Initialize"); }
  void AddOrbBank() { StandInCalls::Record("OrbBankController.AddOrbBank"); }
  std::map<std::string, std::string> GetUserState() const { return {}; }
  // The cloud restore: "OrbBank_Count" into "totalOrbs", "OrbBank_Level" into "orbBankLevel".
  static void SetServerState(const std::map<std::string, std::string>& updatedState) {
    UserStateRestore::RestoreOrbBank(updatedState);
  }
};
