#pragma once
// The farm the main-road benchmarks load: four houses at the top level, 95 % full (read from
// the built-in tables), the tutorial done, and 500 sheep kept running.

#include <functional>
#include <string>

#include "engine/objects/Engine.h"
#include "engine/objects/SceneManager.h"
#include "game/core/DatabaseManager.h"
#include "game/core/GameController.h"
#include "game/core/GameMetaData.h"
#include "game/core/MetaLoader.h"
#include "game/farm/FlockingController.h"
#include "game/scenes/GameScenes.h"
#include "tests/support/MetaTablesFixture.h"

namespace main_road_farm {

constexpr int kRunningSheep = 500;
// How many sheep RunFrames keeps running; a benchmark that changes it puts it back.
inline int runningSheep = kRunningSheep;

// No registry, no objects, the game's scenes registered again.
inline void FreshGame() {
  if (GameController::HasSharedInstance()) GameController::SharedInstance().Destroy();
  engine::Engine::Reset();
  engine::SceneManager::Reset();
  game_scenes::RegisterGameScenes();
}

// Writes the farm into the current store (`more` adds keys of its own), then starts afresh.
inline void Seed(const std::function<void()>& more = {}) {
  FreshGame();
  metatest::CreateReceivers();
  MetaLoader::LoadData(false);
  const GameMetaData& meta = *GameController::SharedInstance().gameMetaData;
  const int top = meta.GetHouseMaxLevel();
  for (int house = 1; house <= 4; ++house) {
    DatabaseManager::SetInt("HouseLevelKey" + std::to_string(house), top);
    DatabaseManager::SetDouble("HouseUtilizationKey" + std::to_string(house), 0.95 * meta.GetHouseMaxCapacity(top));
  }
  DatabaseManager::SetBool("ClickerTutorialCompletedKey", true);
  if (more) more();
  FreshGame();
}

// Loads the game scene and runs frames at 30 fps until the game has loaded, at most
// `maxFrames`; false when it did not.
inline bool Load(int maxFrames) {
  engine::SceneManager::LoadScene(game_scenes::kGameScene);
  auto& frames = engine::Engine::Instance();
  auto loaded = [] { return GameController::HasSharedInstance() && GameController::SharedInstance().gameLoaded; };
  for (int i = 0; i < maxFrames && !loaded(); ++i) frames.RunFrame(1.0 / 30.0);
  return loaded();
}

inline void KeepSheepRunning(FlockingController& flock) {
  while (flock.GetRuningSheepCount() < runningSheep) flock.CreateSheep();
}

// `count` frames at 30 fps with the flock kept running; `each` (when given) comes before
// every frame.
inline void RunFrames(engine::Engine& frames, FlockingController& flock, int count,
                      const std::function<void()>& each = {}) {
  for (int frame = 0; frame < count; ++frame) {
    KeepSheepRunning(flock);
    if (each) each();
    frames.RunFrame(1.0 / 30.0);
  }
}

}  // namespace main_road_farm
