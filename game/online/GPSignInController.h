#pragma once
// When to offer the platform sign-in (a notification bubble, at most once per wool level)
// and whether the player allowed it, so that later launches sign in by themselves.

#include <string>

#include "game/online/GPSignInTriggerPlacement.h"

class GPSignInController {
 public:
  GPSignInController();

  // Offers the sign-in unless the player is signed in or the offer was already made at the
  // current wool level.
  void CheckForNotification(GPSignInTriggerPlacement placement);
  void SetSignInPermissionGranted();
  void SetSignInPermissionDenied();

  // The wool level of the last offer (-1: none yet).
  int GpSignInNotificationShownLevel() const;
  void SetGpSignInNotificationShownLevel(int level);
  // Whether the player allowed the sign-in.
  bool CanSignInToGPGS() const;
  void SetCanSignInToGPGS(bool allowed);

  // The save-store keys.
  std::string GpSignInPermissionStatus = "GpSignInPermissionStatus";
  std::string GpSignInNotificationShownLevelKey = "GpSignInNotificationShownLevelKey";
  int gpSignInNotificationShownLevel = -1;
};
