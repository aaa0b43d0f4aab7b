#pragma once
// One row of "[DELIVERY PACKAGE]": the gift-package timing and reward mix of a wool level.

struct DeliveryPackageData {
  int level = 0;
  float minimunInterval = 0;
  float maximumInterval = 0;
  float commonRewardPercentage = 0;
  float epicRewardPercentage = 0;
  float builderRewardPercentage = 0;
};
