#include "game/scenes/FarmScene.h"

void BuildFactoryAndFlock(FarmScene& scene) { (void)scene; }
