#include "game/scenes/PermitShopScene.h"

namespace permit_shop_scene {

void RegisterPermitShopViews() {}

}  // namespace permit_shop_scene
