#include "game/scenes/MissionScene.h"

namespace mission_scene {

void RegisterMissionViews() {}

}  // namespace mission_scene
