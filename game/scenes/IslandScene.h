#pragma once
// The base-building island in the world: its ground, its five building sites and their
// construction effects, under the "Island" object the scene places.

struct FarmScene;

namespace island_scene {

// Builds the island under the scene's island controller. Call after the dogs are built.
void BuildIsland(FarmScene& scene);

}  // namespace island_scene
