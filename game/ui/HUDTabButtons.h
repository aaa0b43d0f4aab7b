#pragma once
// The tab bar's buttons, in the bar's order (child i of the bar is button i).

#include <cstdint>
#include <string_view>

enum class HUDTabButtons : std::int32_t {
  Research,
  Boost,
  Mission,
  Menu,
  Shop,
  Build,
  TrophyCabnet,
  BaseBuilding,
  KittyBank,
  None,
};

inline constexpr int kHUDTabButtonsCount = 10;

inline constexpr std::string_view HUDTabButtonsName(HUDTabButtons button) {
  constexpr std::string_view names[kHUDTabButtonsCount] = {"Research", "Boost",        "Mission",
                                                           "Menu",     "Shop",         "Build",
                                                           "TrophyCabnet", "BaseBuilding", "KittyBank",
                                                           "None"};
  const int i = static_cast<int>(button);
  return i >= 0 && i < kHUDTabButtonsCount ? names[i] : std::string_view("None");
}
