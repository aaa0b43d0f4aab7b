#pragma once
// The mission chain. Stand-in until missions arrive: its calls are recorded.

#include <map>
#include <string>

#include "game/core/StandInCalls.h"

class MissionController {
 public:
  MissionController() { StandInCalls::Record("MissionController()"); }
  void Initialize() { StandInCalls::Record("MissionController.Initialize"); }
  void SaveState() { StandInCalls::Record("MissionController.SaveState"); }
  void UnRegisterEvents() { StandInCalls::Record("MissionController.UnRegisterEvents"); }
  std::map<std::string, std::string> GetUserState() const { return {}; }
  bool AllMissionCompleted() const { return false; }
};
