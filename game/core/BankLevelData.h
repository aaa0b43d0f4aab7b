#pragma once
// One row of "[BANKLEVELS]": a piggy-bank level and its reward.

struct BankLevelData {
  int level = 0;
  float rewardPercentage = 0;
  float incrementFactor = 0;
};
