#include "game/scenes/SubscriptionScene.h"

namespace subscription_scene {

void RegisterSubscriptionViews() {}

}  // namespace subscription_scene
