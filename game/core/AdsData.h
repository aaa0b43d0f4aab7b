#pragma once
// One row of "[ADS DATA]": the timing and caps of the rewarded-video offers. The ad
// controller keeps none of it (its settings come from the remote settings instead).

struct AdsData {
  bool enabled = false;  // never set from the table
  float minimunInterval = 0;
  float maximumInterval = 0;
  float commonRewardPercentage = 0;
  float epicRewardPercentage = 0;
  float builderRewardPercentage = 0;
  int maxPerSession = 0;
  int maxPerFarm = 0;
};
