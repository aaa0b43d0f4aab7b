#include "game/scenes/EasterScene.h"

namespace easter_scene {

void RegisterEasterViews() {}

}  // namespace easter_scene
