#pragma once
// The game's two scenes: 0 "Loading" and 1 "GameEnvironment".

namespace game_scenes {

inline constexpr const char* kLoadingScene = "Loading";
inline constexpr const char* kGameScene = "GameEnvironment";

// Registers both scenes, the loading scene first.
void RegisterGameScenes();
// Builds the game scene's objects (the scene's builder; tests call it directly).
void BuildGameEnvironment();

}  // namespace game_scenes
