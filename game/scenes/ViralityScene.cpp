#include "game/scenes/ViralityScene.h"

namespace virality_scene {

void RegisterViralityViews() {}

}  // namespace virality_scene
