#pragma once
// The daily gift's view.

namespace daily_gift_scene {

// Registers the templates, replacing any stand-in registered under their paths. Call before
// the views and the tabs build their views.
void RegisterDailyGiftViews();

}  // namespace daily_gift_scene
