#pragma once
// The live-ops offer's view.

namespace liveops_scene {

// Registers the templates, replacing any stand-in registered under their paths. Call before
// the views and the tabs build their views.
void RegisterLiveOpsViews();

}  // namespace liveops_scene
