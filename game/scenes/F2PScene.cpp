#include "game/scenes/F2PScene.h"

namespace f2p_scene {

void RegisterF2PViews() {}

}  // namespace f2p_scene
