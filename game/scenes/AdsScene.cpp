#include "game/scenes/AdsScene.h"

namespace ads_scene {

void RegisterAdsViews() {}

}  // namespace ads_scene
