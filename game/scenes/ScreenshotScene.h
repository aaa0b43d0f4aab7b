#pragma once
// The farm and island picture share views.

namespace screenshot_scene {

// Registers the templates, replacing any stand-in registered under their paths. Call before
// the views and the tabs build their views.
void RegisterScreenshotViews();

}  // namespace screenshot_scene
