#pragma once
// The steps of the first-run tutorial, in the order they come.

#include <string_view>

enum class TutorialState : int {
  Intro,
  Clicker,
  DragonDen,
  ShearingCenter,
  MineCart,
  ShippingDepot,
  LastStep,
};

inline constexpr std::string_view TutorialStateName(TutorialState state) {
  constexpr std::string_view names[] = {"Intro",          "Clicker",  "DragonDen", "ShearingCenter",
                                        "MineCart",       "ShippingDepot", "LastStep"};
  const int i = static_cast<int>(state);
  return i >= 0 && i < 7 ? names[i] : std::string_view("None");
}
