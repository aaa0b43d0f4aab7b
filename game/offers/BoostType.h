#pragma once
// The kinds of boost. The name of a kind followed by "BoostActiveKey" or "BoostTimePassedKey"
// forms two save-store keys of that boost.

#include <array>
#include <string_view>

enum class BoostType : int {
  UnlimitedSheepForWool = 0,
  DoubleCashForAds = 1,
  Warp1Hour = 2,
  Warp4Hour = 3,
  Warp8Hour = 4,
  UnlimitedBirds = 5,
  RunningBonus = 6,
};

inline constexpr int kBoostTypeCount = 7;

// The stored and logged name of a kind; "" for a value outside the list.
constexpr std::string_view BoostTypeName(BoostType type) {
  constexpr std::array<std::string_view, kBoostTypeCount> names{
      "UnlimitedSheepForWool", "DoubleCashForAds", "Warp1Hour", "Warp4Hour", "Warp8Hour", "UnlimitedBirds", "RunningBonus"};
  const int i = static_cast<int>(type);
  return i >= 0 && i < kBoostTypeCount ? names[std::size_t(i)] : std::string_view();
}
