#include "game/scenes/IslandViewsScene.h"

namespace island_views_scene {

void RegisterIslandViews() {}

}  // namespace island_views_scene
