#pragma once
// One row of "[DAILY LOGIN BONUS]": a daily gift of golden wool and its chance in percent.

struct DailyRewardData {
  int rewardID = 0;
  int rewardAmount = 0;
  float rewardProbability = 0;
};
