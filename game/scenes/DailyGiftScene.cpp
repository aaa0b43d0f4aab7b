#include "game/scenes/DailyGiftScene.h"

namespace daily_gift_scene {

void RegisterDailyGiftViews() {}

}  // namespace daily_gift_scene
