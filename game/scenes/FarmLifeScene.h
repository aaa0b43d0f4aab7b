#pragma once
// The farm's life around the buildings: the wool cart between the houses and the depot
// with its two stops, the forklift fleet (dormant) with its forklift and box templates, the
// snow ("FarmSnow", its particle child inactive until snow is on), ten tappable trees, the
// pond and the stream, the built-in leaves template, and in development builds the debug
// panel on a small canvas of its own (hidden until a developer shows it).
//
// The builder sets isoRef.cartController, isoRef.snowController and
// isoRef.forkLiftersController. It builds once per scene: a second call finds its root
// ("FarmLife") and leaves the scene alone.

#include "game/scenes/FarmScene.h"

namespace farm_life_scene {

inline constexpr const char* kRootName = "FarmLife";
inline constexpr const char* kSnowName = "FarmSnow";
inline constexpr const char* kForkLifterTemplate = "ForkLifters/ForkLifter";
inline constexpr const char* kForkLifterBoxTemplate = "ForkLifters/Box";
inline constexpr const char* kDebugCanvasName = "DebugPanel";
inline constexpr int kTreeCount = 10;

// The cart's two stops: by house 4, and by the depot.
inline const glm::vec3 kCartStartPoint{240.0f, 0.0f, -26.0f};
inline const glm::vec3 kCartEndPoint{216.0f, 0.0f, -28.0f};

void BuildFarmLife(FarmScene& scene);

// The forklifts' turning point at the shipping side (fleet space = world space).
inline const glm::vec3 kForkLifterShippingSide{222.0f, 0.0f, 16.0f};

// The forklift (route of six, wheels, boxes, trigger, patrol) and its box; the route's last
// point is `shippingSide`. Used by the scene and by tests of the fleet.
void RegisterForkLifterTemplates(engine::Transform* shippingSide);

}  // namespace farm_life_scene
