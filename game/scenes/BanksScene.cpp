#include "game/scenes/BanksScene.h"

namespace banks_scene {

void RegisterBankViews() {}

}  // namespace banks_scene
