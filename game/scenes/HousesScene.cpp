#include "game/scenes/FarmScene.h"

void BuildHouses(FarmScene& scene) { (void)scene; }
