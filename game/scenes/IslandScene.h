#pragma once
// The base-building island in the world: its sea, shore and ground (the island dogs' own
// navigation ground), its five building sites with their containers and level models, the
// construction effects "BuildingParticles/<Type>", and the camera's target over the island.
//
// The island is framed by the world camera within the island view's bounds, a few units from
// where the farm is framed, so it is drawn on a layer of its own ("Island"): the world camera
// shows that layer, and only that layer, while it looks at the island (the island view or the
// flight there), and every other layer while it looks at the farm.

#include <string>

#include <glm/vec3.hpp>

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/physics/Collider.h"
#include "game/core/BaseBuildingType.h"

struct FarmScene;

namespace island_scene {

inline constexpr const char* kCameraTargetName = "IslandCameraTarget";
inline constexpr const char* kGroundName = "IslandGround";
inline constexpr const char* kEffectsFolder = "BuildingParticles/";
// Effect hammer positions per building: one stroke each.
inline constexpr int kHammerStrokes = 5;

// "BuildingParticles/" + the type's name.
std::string EffectTemplatePath(BaseBuildingType type);
// The construction effects; paths already registered are left as they are.
void RegisterBuildingEffects();

// Builds the island under the scene's island controller and moves the island dogs onto its
// ground. Call after the dogs are built.
void BuildIsland(FarmScene& scene);

}  // namespace island_scene

// Switches the world cameras between the farm's layers and the island's, following the touch
// camera's view. On the island it also raises a trigger over the island view that takes the
// world taps, so the farm drawn away under it cannot be tapped. On the island object.
class IslandCameraStage : public engine::Component {
 public:
  int islandLayer = -1;
  bool onIsland = false;
  engine::Handle<engine::Collider> tapShield;
  // The masks for the farm or the island, on every world camera.
  void Apply(bool island);

 protected:
  void LateUpdate() override;
};
