#pragma once
// The spin wheel's view.

#include <vector>

#include "engine/math/AnimationCurve.h"

namespace spin_wheel_scene {

// Registers the templates, replacing any stand-in registered under their paths. Call before
// the views and the tabs build their views.
void RegisterSpinWheelViews();

// The prize on each of the wheel's eight segments, clockwise from the pointer at rest.
const std::vector<float>& WheelPrizes();
// The wheel's three ease-out curves: each rises from 0 at time 0 to exactly 1 at time 1,
// fast at first and flat at the end; they differ in how hard they start.
std::vector<engine::AnimationCurve> WheelCurves();

}  // namespace spin_wheel_scene
