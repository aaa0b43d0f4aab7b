#pragma once
// The depot's menus: its page and sub-page in the Build tab (sub-tab 1) and its capacity
// warning dialog, with the list cell and row templates they fill.
//
// The pages fill the Build tab's 640 x 360 page area around their root; the dialog is a view
// of the view stack. Nothing is written smaller than 18 units.

#include <string>

namespace depot_menus_scene {

// The cell of the depot page's list and the row of the hire and upgrade page.
inline constexpr const char* kVehicleCellTemplate = "DepotMenus/VehicleCell";
inline constexpr const char* kUpgradeRowTemplate = "DepotMenus/VehicleUpgradeRow";
inline constexpr const char* kWarningViewTemplate = "NotificationViews/ShippingDepotWarningView";

// Makes the sprites known and registers the templates: the depot page and sub-page under the
// Build tab's paths for sub-tab 1, the warning dialog, the cell and the row. Called before the
// views and the tabs are built, so they take these instead of their stand-ins.
void RegisterDepotMenus();

}  // namespace depot_menus_scene
