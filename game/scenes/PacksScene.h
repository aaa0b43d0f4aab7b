#pragma once
// The starter pack's and the random pack's dialogs.

namespace packs_scene {

// Registers the templates, replacing any stand-in registered under their paths. Call before
// the views and the tabs build their views.
void RegisterPackViews();

}  // namespace packs_scene
