#pragma once
// The mission chain's templates: the Mission tab's panel "HudViews/MissionsNewView" (the same
// panel, with its own close button, as the view "NotificationViews/MissionsView"), the
// mission-completed notification view "NotificationViews/MissionCompletedView" and the
// collection's confetti "Prefabs/Confetti_02".

namespace mission_scene {

// Registers the templates, replacing any stand-in registered under their paths. Call before
// the views and the tabs build their views.
void RegisterMissionViews();

}  // namespace mission_scene
