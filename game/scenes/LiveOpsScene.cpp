#include "game/scenes/LiveOpsScene.h"

namespace liveops_scene {

void RegisterLiveOpsViews() {}

}  // namespace liveops_scene
