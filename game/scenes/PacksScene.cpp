#include "game/scenes/PacksScene.h"

namespace packs_scene {

void RegisterPackViews() {}

}  // namespace packs_scene
