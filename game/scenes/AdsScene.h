#pragma once
// The rewarded-video offer's dialog.

namespace ads_scene {

// Registers the templates, replacing any stand-in registered under their paths. Call before
// the views and the tabs build their views.
void RegisterAdsViews();

}  // namespace ads_scene
