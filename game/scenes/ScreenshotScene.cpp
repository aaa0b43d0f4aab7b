#include "game/scenes/ScreenshotScene.h"

namespace screenshot_scene {

void RegisterScreenshotViews() {}

}  // namespace screenshot_scene
