#pragma once
// The platform game-service client. Stand-in until it arrives: backups stay off and the player
// signed out unless a test sets readyForBackup or userSignedIn.

#include "game/core/StandInCalls.h"

class ThirdPartyController {
 public:
  ThirdPartyController() { StandInCalls::Record("ThirdPartyController()"); }
  void Create() { StandInCalls::Record("ThirdPartyController.Create"); }
  void SignInUser() { StandInCalls::Record("ThirdPartyController.SignInUser"); }
  void CreateFBServices() { StandInCalls::Record("ThirdPartyController.CreateFBServices"); }
  bool IsUserSignedIn() const { return userSignedIn; }
  void SignOutUser() { StandInCalls::Record("ThirdPartyController.SignOutUser"); }
  bool ForceBackupUserStateOnServer() { StandInCalls::Record("ThirdPartyController.ForceBackupUserStateOnServer"); return false; }
  bool readyForBackup = false;
  bool userSignedIn = false;
};
