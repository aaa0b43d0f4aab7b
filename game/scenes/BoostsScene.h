#pragma once
// The boosts' templates: the Boost tab's page and the boost popups.

namespace boosts_scene {

// Registers the templates, replacing any stand-in registered under their paths. Call before
// the views and the tabs build their views.
void RegisterBoostViews();

}  // namespace boosts_scene
