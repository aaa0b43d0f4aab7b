#include "game/scenes/ShopScene.h"

namespace shop_scene {

void RegisterShopViews() {}

}  // namespace shop_scene
