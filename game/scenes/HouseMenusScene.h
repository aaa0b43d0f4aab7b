#pragma once
// The shearing-centre menus: the houses' page of the Build tab (one slot per house 1 to 4),
// its sub-page (a house's build-or-upgrade list, with its row template) and the house-full
// pop-up of the view stack, with their sprites.

#include <string>

namespace house_menus_scene {

inline constexpr const char* kUpgradeCellTemplate = "HouseMenus/UpgradeHouseCell";
inline constexpr const char* kArrowSprite = "HouseMenus/Arrow";
inline constexpr const char* kEmptyPlotSprite = "HouseMenus/EmptyPlot";
inline constexpr const char* kCapacitySprite = "HouseMenus/Capacity";

// Makes the sprites known and registers the templates: the Build tab's houses page and
// sub-page (tabs_scene::BuildPageTemplatePath(0, false / true)), the row template and
// "NotificationViews/HouseWarningView". Call before the views and the tabs are built; a
// template registered already is left alone.
void RegisterHouseMenus();

}  // namespace house_menus_scene
