#pragma once
// The bottom tab buttons of the HUD, in the tab bar's order.

#include <cstdint>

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
