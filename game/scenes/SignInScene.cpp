#include "game/scenes/SignInScene.h"

namespace sign_in_scene {

void RegisterSignInViews() {}

}  // namespace sign_in_scene
