#pragma once
// The spin wheel's view.

namespace spin_wheel_scene {

// Registers the templates, replacing any stand-in registered under their paths. Call before
// the views and the tabs build their views.
void RegisterSpinWheelViews();

}  // namespace spin_wheel_scene
