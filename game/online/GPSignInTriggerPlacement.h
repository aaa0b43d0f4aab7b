#pragma once
// Where the offer to sign in with the platform account comes from.

enum class GPSignInTriggerPlacement {
  ActiveUser = 0,  // the active-user milestone of research and of the houses
  IAP = 1,         // a shop product has just been granted
};
