#include "game/scenes/SpinWheelScene.h"

namespace spin_wheel_scene {

void RegisterSpinWheelViews() {}

}  // namespace spin_wheel_scene
