#pragma once
// The island's five building models, one template per building and level: level 0 is the
// marked plot, levels 1 to 5 the building as it grows. Each model stands on y = 0 around its
// own origin, within about 10 x 10; the island places an instance of the level it shows.

#include <string>

#include "game/core/BaseBuildingType.h"

namespace engine {
class GameObject;
}

namespace island_buildings {

inline constexpr int kMaxLevel = 5;  // "IslandBuildings/<Type>/Level0" .. "Level5"

// Registers every building's level models; paths already registered are left as they are,
// so calling it again (or after a scene registered its own) changes nothing.
void RegisterIslandBuildingModels();

// "IslandBuildings/<Type>/Level<N>", the type by its name. A level outside 0 .. kMaxLevel
// is logged as an error and clamped into that range.
std::string IslandBuildingTemplatePath(BaseBuildingType type, int level);

// The layer everything on the island is drawn on, named "Island" (the first free layer from
// 8) when no part of the scene has named it yet; -1 when every layer is taken.
int IslandLayer();
// Puts the object and everything under it on the island's layer.
void PutOnIslandLayer(engine::GameObject& object);

}  // namespace island_buildings
