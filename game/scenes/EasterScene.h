#pragma once
// The Easter event's views.

namespace easter_scene {

// Registers the templates, replacing any stand-in registered under their paths. Call before
// the views and the tabs build their views.
void RegisterEasterViews();

}  // namespace easter_scene
