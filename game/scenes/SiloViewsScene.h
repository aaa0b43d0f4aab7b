#pragma once
// The silo views: the grain-silos page of the Build tab (sub-tab 2), the welcome-back view
// and the stats page of the Menu tab, with the silo icon template and their sprites.
//
// RegisterSiloViews runs before the views and the tabs are built, so they take these
// templates in place of their stand-ins.

#include <string>

namespace silo_views_scene {

// One silo icon: the empty silo, with the grain image (filled from the bottom) as its first
// child.
inline constexpr const char* kSiloIconTemplate = "Silos/SiloIcon";
inline constexpr const char* kSiloSprite = "Silos/Silo";
inline constexpr const char* kGrainSprite = "Silos/Grain";
inline constexpr const char* kStandardPermitSprite = "Silos/StandardPermit";
inline constexpr const char* kProPermitSprite = "Silos/ProPermit";

// Makes the sprites known and registers the templates "BuildPages/Silos",
// "NotificationViews/SiloWelcomeBackView", "HudViews/StatsNewView" and "Silos/SiloIcon".
void RegisterSiloViews();

}  // namespace silo_views_scene
