#pragma once
// The trophy cabinet's templates: the cabinet tab "HudViews/TrophyCabnet", its row, the
// unlock view and the trophy reward notification view.

namespace trophy_scene {

// Registers the templates, replacing any stand-in registered under their paths. Call before
// the views and the tabs build their views.
void RegisterTrophyViews();

}  // namespace trophy_scene
