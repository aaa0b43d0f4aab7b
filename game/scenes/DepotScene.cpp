#include "game/scenes/FarmScene.h"

void BuildShippingDepot(FarmScene& scene) { (void)scene; }
