/*
 * Turns a HudView into its name and its template path, using the enum's value as the index into a
 * table.
 */
#pragma once
// The names of the HUD tab views; a view's template is "HudViews/" + its name.

#include <string>
#include <string_view>

#include "game/ui/HudView.h"

inline constexpr int kHudViewCount = 18;
inline constexpr const char* kHudViewTemplateFolder = "HudViews/";

inline constexpr std::string_view HudViewName(HudView view) {
  // The names stand in the enum's order, so a new view needs its name at the same place here and a
  // higher kHudViewCount.
  constexpr std::string_view names[kHudViewCount] = {
      "ResearchesNewView", "BoostsNewView",  "MissionsNewView",  "MainMenuNewView",         "ShopNewView",
      "PiggyBankNewView",  "SettingsNewView", "PrestigeNewView", "StatsNewView",            "BuildView",
      "LevelProgressionNewView", "PermitShopView", "DogHouseView", "SpinWheelView",        "LanguageView",
      "TrophyCabnet",      "OrbBankView",     "ViralityPuzzleView",
  };
  const int i = static_cast<int>(view);
  // A value outside 0..17 gives an empty name, and HudViewTemplatePath then returns just the
  // folder; BuildView, value 9, gives "HudViews/BuildView".
  return i >= 0 && i < kHudViewCount ? names[i] : std::string_view();
}

inline std::string HudViewTemplatePath(HudView view) {
  return std::string(kHudViewTemplateFolder) + std::string(HudViewName(view));
}
