#pragma once
// The live-ops offer's view and the inbox that brings offers in.

namespace liveops_scene {

// Registers the templates, replacing any stand-in registered under their paths. Call before
// the views and the tabs build their views.
void RegisterLiveOpsViews();

// The scene's offer inbox (an object "LiveOpsInbox").
void BuildLiveOpsInbox();

}  // namespace liveops_scene
