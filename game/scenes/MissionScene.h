#pragma once
// The mission chain's templates: the Mission tab's panel "HudViews/MissionsNewView" and the
// mission-completed notification view "NotificationViews/MissionCompletedView".

namespace mission_scene {

// Registers the templates, replacing any stand-in registered under their paths. Call before
// the views and the tabs build their views.
void RegisterMissionViews();

}  // namespace mission_scene
