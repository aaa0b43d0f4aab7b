// The game scene under load, and the cost of assembling it.
//
// BM_FarmFrames: the game scene on the SQLite store with four houses at the top level at
// 95 %, 500 sheep kept running, 300 frames at 30 fps per iteration. The counter is game
// seconds per wall second; the aim is at least 1,000 (an hour of play in about 3.6 s).
// BM_BuildScene: building the scene's objects alone. BM_LoadGameAgainstParse: LoadGame on a
// freshly built scene (the build is not timed), alternating with the loader parsing the same
// built-in tables into fresh receivers; the aim is LoadGame at most 3 times the parse
// (counter loadOverParse).

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/MainRoadFarm.h"
#include "engine/core/Log.h"
#include "engine/objects/Engine.h"
#include "engine/objects/SceneManager.h"
#include "engine/platform/Paths.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/platform/SqlitePreferencesStore.h"
#include "game/core/Configs.h"
#include "game/core/DatabaseManager.h"
#include "game/core/GameController.h"
#include "game/core/GameMetaData.h"
#include "game/core/MetaLoader.h"
#include "game/core/TapToContinue.h"
#include "game/farm/FlockingController.h"
#include "game/farm/IsoController.h"
#include "game/farm/IsoRef.h"
#include "game/scenes/GameScenes.h"
#include "tests/support/MetaTablesFixture.h"

namespace {

namespace fs = std::filesystem;

void Quiet() {
  engine::Log::SetEcho(false);
  static const fs::path folder = fs::temp_directory_path() / "marrowby-bench-game";
  engine::Paths::SetDataFolder(folder);
  engine::Paths::SetAssetsFolder(engine::Paths::SourceAssetsFolder());
  MetaLoader::Reset();
  Configs::ResetStatics();
}

void FreshWorld() {
  if (GameController::HasSharedInstance()) GameController::SharedInstance().Destroy();
  engine::Engine::Reset();
  engine::SceneManager::Reset();
}

// A reload: the registry and the scene's objects go, the services kept across scenes (the
// language table, the error hook) stay, as they do when the game scene is loaded again.
void FreshScene() {
  if (GameController::HasSharedInstance()) GameController::SharedInstance().Destroy();
  engine::Engine::Instance().DestroySceneObjects();
}

void BuildScene() {
  auto& engine = engine::Engine::Instance();
  engine.BeginConstruction();
  game_scenes::BuildGameEnvironment();
  engine.EndConstruction();
}

// The measured frames, apart so that a profiler can be pointed at them alone.
[[gnu::noinline]] void RunFarmFrames(engine::Engine& frames, FlockingController& flock) {
  main_road_farm::RunFrames(frames, flock, 300);
}

void BM_FarmFrames(benchmark::State& state) {
  Quiet();
  const fs::path folder = fs::temp_directory_path() / "marrowby-bench-farm";
  fs::remove_all(folder);
  engine::PreferencesStore::SetCurrent(std::make_shared<engine::SqlitePreferencesStore>(folder));
  main_road_farm::Seed();
  if (!main_road_farm::Load(300)) {
    state.SkipWithError("the game did not load");
    return;
  }
  auto& frames = engine::Engine::Instance();
  FlockingController& flock = *GameController::SharedInstance().isoController->isoRef->flockingController;
  for (auto _ : state) RunFarmFrames(frames, flock);
  state.counters["gameSecondsPerSecond"] = benchmark::Counter(10.0 * double(state.iterations()), benchmark::Counter::kIsRate);
  FreshWorld();
  engine::PreferencesStore::SetCurrent(nullptr);
  fs::remove_all(folder);
}
BENCHMARK(BM_FarmFrames)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BuildScene(benchmark::State& state) {
  Quiet();
  engine::PreferencesStore::SetCurrent(std::make_shared<engine::MemoryPreferencesStore>());
  for (auto _ : state) {
    state.PauseTiming();
    FreshWorld();
    state.ResumeTiming();
    BuildScene();
  }
  FreshWorld();
}
BENCHMARK(BM_BuildScene)->Unit(benchmark::kMicrosecond);

// LoadGame and the table parse, alternated in one run so both see the same machine state.
void BM_LoadGameAgainstParse(benchmark::State& state) {
  Quiet();
  engine::PreferencesStore::SetCurrent(std::make_shared<engine::MemoryPreferencesStore>());
  using Clock = std::chrono::steady_clock;
  FreshWorld();
  double loadSeconds = 0, parseSeconds = 0;
  for (auto _ : state) {
    FreshScene();
    BuildScene();
    // The intro shows the world and the interface just before the registry assembles them.
    if (auto* intro = engine::Engine::Instance().FindObjectOfType<TapToContinue>(true)) intro->EnableGame(true);
    auto start = Clock::now();
    GameController::SharedInstance().LoadGame();
    loadSeconds += std::chrono::duration<double>(Clock::now() - start).count();

    FreshScene();
    metatest::CreateReceivers();
    start = Clock::now();
    if (!MetaLoader::LoadData(false)) state.SkipWithError("the tables did not load");
    parseSeconds += std::chrono::duration<double>(Clock::now() - start).count();
  }
  const double n = double(state.iterations());
  state.counters["loadGameUs"] = loadSeconds / n * 1e6;
  state.counters["parseUs"] = parseSeconds / n * 1e6;
  state.counters["loadOverParse"] = parseSeconds > 0 ? loadSeconds / parseSeconds : 0;
  FreshWorld();
}
BENCHMARK(BM_LoadGameAgainstParse)->Unit(benchmark::kMillisecond);

}  // namespace
