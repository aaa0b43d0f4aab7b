#include "game/scenes/NewsScene.h"

namespace news_scene {

void RegisterNewsViews() {}

}  // namespace news_scene
