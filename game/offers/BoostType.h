#pragma once
// The kinds of boost. The name of a kind followed by "BoostActiveKey" or "BoostTimePassedKey"
// forms two save-store keys of that boost.

enum class BoostType : int {
  UnlimitedSheepForWool = 0,
  DoubleCashForAds = 1,
  Warp1Hour = 2,
  Warp4Hour = 3,
  Warp8Hour = 4,
  UnlimitedBirds = 5,
  RunningBonus = 6,
};
