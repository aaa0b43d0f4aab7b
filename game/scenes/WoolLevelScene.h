#pragma once
// The wool level's templates and scene objects: the wool-level page of the HUD's Menu tab
// ("HudViews/LevelProgressionNewView": the 15-image level strip, the 15-picture snapping
// list with its arrows, the shown level's texts and the upgrade panel), the next-level
// pop-up ("NotificationViews/LevelUpgradeAvialableNotificationView") and the level-up
// celebration's full-screen layer.
//
// The page is 720 x 540 units, centred on its template root's origin, like the Menu tab's
// other pages.

namespace engine {
class Transform;
}

class LevelUpgradeAnimation;

namespace wool_level_scene {

inline constexpr int kLevels = 15;
// The celebration's own canvas: over the HUD and the views.
inline constexpr int kCelebrationSortingOrder = 105;

// Registers the page and the pop-up (each only when no template of its path exists yet).
void RegisterWoolLevelTemplates();
// The celebration's canvas "LevelUpgrade" under `parent`, hidden until a celebration starts.
LevelUpgradeAnimation* BuildLevelUpgradeAnimation(engine::Transform* parent);

}  // namespace wool_level_scene
