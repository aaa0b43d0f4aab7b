#include "game/scenes/TrophyScene.h"

namespace trophy_scene {

void RegisterTrophyViews() {}

}  // namespace trophy_scene
