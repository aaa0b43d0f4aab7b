#pragma once
// The dogs in the game scene: the farm dog's cave ("DogCave", with its container) and the
// anchors object "DragonTargetPositions", the twenty farm-dog templates (one per order,
// "FarmDogs/Dog1" to "FarmDogs/Dog20"), the herding-dog template (the scene places no
// herding dog: the dog house may make one from it), and the island's dogs: twenty in ID
// order with six destination points under the root "IslandDogs", hidden until the player
// goes to the island. The root is made at kIslandPosition; the island's builder then moves
// it onto the island's own ground.
//
// The cave stands left of the houses' lanes, in the launch view, clear of the HUD's bands;
// its four walk areas lead outwards towards the lanes, all within 25 units of it. The
// builder sets isoRef.littleDragonCaveController and, when the island is placed already,
// its dragonStateController.

#include <string>

#include <glm/vec3.hpp>

struct FarmScene;
class DragonStateController;
class LittleDragonCaveController;

namespace dogs_scene {

inline constexpr int kDogCount = 20;
inline constexpr const char* kCaveName = "DogCave";
inline constexpr const char* kIslandRootName = "IslandDogs";
inline constexpr const char* kHerdingDogTemplate = "Dogs/HerdingDog";
// The farm-dog template of an order (1 to 20).
std::string FarmDogTemplate(int order);

inline const glm::vec3 kCavePosition{300.0f, 0.0f, -32.0f};
inline const glm::vec3 kIslandPosition{20.0f, 0.0f, 50.0f};

// The farm-dog and herding-dog templates; safe to call again.
void RegisterDogTemplates();

// The cave and its anchors under `scene.world`; the templates are registered first.
LittleDragonCaveController* BuildCave(FarmScene& scene);
// The island's dogs and points under `scene.world`.
DragonStateController* BuildIslandDogs(FarmScene& scene);
// Both, and the references the scene holds.
void BuildDogs(FarmScene& scene);

}  // namespace dogs_scene
