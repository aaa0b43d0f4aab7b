#pragma once
// The platform sign-in prompt. Stand-in until it arrives: its calls are recorded.

#include <string>
#include "game/core/StandInCalls.h"

class GPSignInController {
 public:
  GPSignInController() { StandInCalls::Record("GPSignInController()"); }
  void CheckForNotification(int placement) { (void)placement; StandInCalls::Record("GPSignInController.CheckForNotification"); }
  void SetSignInPermissionDenied() { StandInCalls::Record("GPSignInController.SetSignInPermissionDenied"); }
  std::string GpSignInPermissionStatus = "GpSignInPermissionStatus";
  std::string GpSignInNotificationShownLevelKey = "GpSignInNotificationShownLevelKey";
  int shownLevel = -1;
};
