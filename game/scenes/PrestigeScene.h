#pragma once
// Prestige's templates and the monument in the farm: the Menu tab's prestige screen
// "HudViews/PrestigeNewView", the prestige-available notification
// "NotificationViews/PrestigeAvailableNotificationView", the monument view
// "NotificationViews/PrestigeMonumentView" and the monument notification
// "NotificationViews/PrestigeMonumentNotificationView"; and the world object
// "PrestigeMonument" with its building container and its tap area.

#include <string>

#include <glm/vec3.hpp>

struct FarmScene;
class PrestigeMonumentController;
class UIIconsData;

namespace prestige_scene {

inline constexpr const char* kMonumentName = "PrestigeMonument";
inline constexpr int kMonumentSpriteCount = 9;  // levels 0 .. 8
// Where the monument stands (world): in the launch view, on the open grass left of the path
// to the houses, clear of the HUD's bands.
inline const glm::vec3 kMonumentPosition{262.0f, 0.0f, -20.0f};
// The tap area round the building (local), from the ground up: the top level's model with
// its corner obelisks and its star.
inline const glm::vec3 kTapAreaSize{7.0f, 10.5f, 7.0f};

// "Monument/Level" + level, from 0.
std::string MonumentSprite(int level);

// Registers the templates, replacing any stand-in registered under their paths. Call before
// the views and the tabs build their views.
void RegisterPrestigeViews();

// The monument's pictures, by level from 0.
void FillMonumentIcons(UIIconsData& icons);

// "PrestigeMonument" under the world with its PrestigeMonumentController, a
// "BuildingContainer" child and a "BuildingCollider" tap area, set into the IsoRef; fills the
// scene's sprite catalogue's monument list when there is one. Registers the templates first.
PrestigeMonumentController* BuildMonument(FarmScene& scene);

}  // namespace prestige_scene
