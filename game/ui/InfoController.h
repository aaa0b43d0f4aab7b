#pragma once
// The one-at-a-time message dialog. Stand-in until the UI shell arrives: its calls are recorded.

#include <string>
#include "game/core/StandInCalls.h"

class InfoController {
 public:
  InfoController() { StandInCalls::Record("InfoController()"); }
  void Initialize() { StandInCalls::Record("InfoController.Initialize"); }
  void ShowDialog(const std::string& title, const std::string& desc, int type = 0) { (void)title; (void)desc; (void)type; StandInCalls::Record("InfoController.ShowDialog"); }
};
