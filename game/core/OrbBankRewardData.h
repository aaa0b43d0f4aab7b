#pragma once
// One row of "[BANK ORB ADDITIONS]": builder orbs the orb bank adds at a wool level.

struct OrbBankRewardData {
  int WoolID = 0;
  double Reward = 0;
};
