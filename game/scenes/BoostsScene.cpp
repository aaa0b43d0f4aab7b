#include "game/scenes/BoostsScene.h"

namespace boosts_scene {

void RegisterBoostViews() {}

}  // namespace boosts_scene
