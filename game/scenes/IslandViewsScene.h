#pragma once
// The island's interface templates: the build view, the message views and the island's
// notification views.

namespace island_views_scene {

// Registers the templates, replacing any stand-in registered under their paths. Call before
// the views and the tabs build their views.
void RegisterIslandViews();

}  // namespace island_views_scene
