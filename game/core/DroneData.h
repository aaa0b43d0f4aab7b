#pragma once
// One row of "[STORK REWARD]" (the ordinary bird) or "[EAGLE REWARD]" (the elite bird) for
// one wool level. `BuilderRewardPercentage` is declared fifth but read from the row's last
// cell; the in-boost spawn times are filled for the elite bird only.

struct DroneData {
  int Level = 0;
  float SpawnTimeMin = 0;
  float SpawnTimeMax = 0;
  float PremiumRewardPercentage = 0;
  float BuilderRewardPercentage = 0;
  float CashRewardSmallPercentageFarmValue = 0;
  float CashRewardSmallProbability = 0;
  float CashRewardMediumPercentageFarmValue = 0;
  float CashRewardMediumProbability = 0;
  float CashRewardHugePercentageFarmValue = 0;
  float CashRewardHugeProbability = 0;
  float SpawnTimeMinInBoost = 0;
  float SpawnTimeMaxInBoost = 0;
};
