#pragma once
// The newspaper's view.

namespace news_scene {

// Registers the templates, replacing any stand-in registered under their paths. Call before
// the views and the tabs build their views.
void RegisterNewsViews();

}  // namespace news_scene
