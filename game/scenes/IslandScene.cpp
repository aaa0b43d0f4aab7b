#include "game/scenes/IslandScene.h"

namespace island_scene {

void BuildIsland(FarmScene& scene) { (void)scene; }

}  // namespace island_scene
