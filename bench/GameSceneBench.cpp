// The game scene under load, and the cost of assembling it.
//
// BM_FarmFrames: the game scene on the SQLite store with four houses at the top level at
// 95 %, 500 sheep kept running, 300 frames at 30 fps per iteration. The counter is game
// seconds per wall second; the aim is at least 3,600 (an hour of play in a second). The
// first argument switches the game's save of each second off (0) or leaves it on (1); the
// aim is the save costing at most 5 % of the frames (save:1 over save:0). The second is the
// number of running sheep: at 1,000 the frame should cost at most 2.2 times the frame at
// 500 (the flock's step scales with its size). The two run apart, each on
// a farm of its own: what the save leaves behind in the heap weighs on every later frame, so
// alternating the two on one farm would hide part of its cost.
// BM_SaveStateUnchanged / BM_SaveStateAllChanged: one GameController::SaveState and the
// store's commit after it on that farm (three vehicles, two dogs), with nothing changed
// since the last save and with every value it writes changed.
// BM_BuildScene: building the scene's objects alone. BM_LoadGameAgainstParse: LoadGame on a
// freshly built scene (the build is not timed), alternating with the loader parsing the same
// built-in tables into fresh receivers; the aim is LoadGame at most 3 times the parse
// (counter loadOverParse).
// BM_FarmFramesResearchTab: BM_FarmFrames (save on) with the research tab closed, open with a
// buy button held, or open alone.
// BM_WoolLevelMove: the frame of a wool-level move on the main-road farm with a full fleet at
// the top level (the upgrade button's press and the two frames that carry the farm's reset;
// the farm is loaded afresh, untimed, for each); the aim is the move's frame (counter
// moveFrameUs) at most half of BM_LoadGameAgainstParse's loadGameUs in the same run.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "bench/BenchWorld.h"
#include "bench/MainRoadFarm.h"
#include "engine/core/Log.h"
#include "engine/objects/Engine.h"
#include "engine/objects/SceneManager.h"
#include "engine/platform/Paths.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/platform/SqlitePreferencesStore.h"
#include "game/core/Configs.h"
#include "game/core/Constants.h"
#include "game/core/CurrencyController.h"
#include "game/core/DatabaseManager.h"
#include "game/core/GameController.h"
#include "game/core/GameMetaData.h"
#include "game/core/MetaLoader.h"
#include "game/core/TapToContinue.h"
#include "game/farm/FlockingController.h"
#include "game/farm/HouseIsoController.h"
#include "game/farm/HouseModel.h"
#include "game/farm/IsoController.h"
#include "game/farm/IsoRef.h"
#include "game/farm/ShippingDepotController.h"
#include "game/progression/LevelProgressionController.h"
#include "game/progression/LevelProgressionViewController.h"
#include "game/progression/ResearchController.h"
#include "game/progression/ResearchItemEventHandler.h"
#include "game/progression/ResearchItemRefs.h"
#include "game/progression/ResearchViewController.h"
#include "game/scenes/GameScenes.h"
#include "game/ui/HUDTabButtons.h"
#include "game/ui/TabViewController.h"
#include "game/ui/ViewController.h"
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

// The main-road farm (with the keys `more` adds) loaded on a SQLite store of its own; false
// when the game did not load.
bool LoadFarmOnDisk(const fs::path& folder, const std::function<void()>& more = {}) {
  Quiet();
  fs::remove_all(folder);
  engine::PreferencesStore::SetCurrent(std::make_shared<engine::SqlitePreferencesStore>(folder));
  main_road_farm::Seed(more);
  return main_road_farm::Load(300);
}

void UnloadFarm(const fs::path& folder) {
  FreshWorld();
  engine::PreferencesStore::SetCurrent(nullptr);
  fs::remove_all(folder);
}

void BM_FarmFrames(benchmark::State& state) {
  bench_world::BenchWorld world("farm-frames");
  const fs::path folder = fs::temp_directory_path() / "marrowby-bench-farm";
  if (!LoadFarmOnDisk(folder)) {
    state.SkipWithError("the game did not load");
    return;
  }
  GameController::saveWhilePlaying = state.range(0) != 0;
  main_road_farm::runningSheep = static_cast<int>(state.range(1));
  auto& frames = engine::Engine::Instance();
  FlockingController& flock = *GameController::SharedInstance().isoController->isoRef->flockingController;
  // The sheep past the pool are made before the timing starts; later runs recycle them.
  main_road_farm::KeepSheepRunning(flock);
  for (auto _ : state) RunFarmFrames(frames, flock);
  state.counters["gameSecondsPerSecond"] = benchmark::Counter(10.0 * double(state.iterations()), benchmark::Counter::kIsRate);
  main_road_farm::runningSheep = main_road_farm::kRunningSheep;
  GameController::saveWhilePlaying = true;
  UnloadFarm(folder);
}
BENCHMARK(BM_FarmFrames)
    ->ArgNames({"save", "sheep"})
    ->Args({0, 500})
    ->Args({1, 500})
    ->Args({0, 1000})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The same frames (the save on) with the research tab closed (0), open with the buy button
// of research 1 held (1), or open with nothing held (2); the aim is tab:1 at most 1.15 times
// tab:0. Each iteration
// starts the research at level 0 with cash for every level, so the hold buys all ten at its
// quickening pace and then waits at the top, as a player holding on would.
void BM_FarmFramesResearchTab(benchmark::State& state) {
  bench_world::BenchWorld world("farm-frames-research-tab");
  const fs::path folder = fs::temp_directory_path() / "marrowby-bench-research";
  // Rated already: the rate-us prompt would close the tab in the first seconds.
  if (!LoadFarmOnDisk(folder, [] { DatabaseManager::SetBool("isAppRated", true); })) {
    state.SkipWithError("the game did not load");
    return;
  }
  const bool open = state.range(0) != 0;
  const bool held = state.range(0) == 1;
  GameController& game = GameController::SharedInstance();
  auto& frames = engine::Engine::Instance();
  FlockingController& flock = *game.isoController->isoRef->flockingController;
  ResearchController& research = *game.isoController->researchController;
  ResearchItemEventHandler* hold = nullptr;
  if (open) {
    game.viewController->tabViewController->OpenTab(int(HUDTabButtons::Research));
    main_road_farm::RunFrames(frames, flock, 15);
    const auto& cells = research.researchViewController->commonResearchItemRefsDict;
    if (auto found = cells.find(1); found != cells.end() && found->second.Get())
      hold = found->second->upgradeBtn->GetComponent<ResearchItemEventHandler>();
    if (!held) hold = nullptr;
    else if (!hold) {
      state.SkipWithError("the research tab shows no row for research 1");
      UnloadFarm(folder);
      return;
    }
  }
  engine::ui::PointerEventData press;
  double bought = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ResearchModel& model = *research.commonResearchesDict.At(1);
    model.currentUpgradeLevel = 0;
    model.currentUpgradefactor = 0;
    game.currencyController->totalCash += 1e6;
    if (hold) {
      hold->OnPointerUp(press);
      hold->OnPointerDown(press);
    }
    state.ResumeTiming();
    RunFarmFrames(frames, flock);
    bought += research.commonResearchesDict.At(1)->currentUpgradeLevel;
  }
  if (hold) hold->OnPointerUp(press);
  state.counters["levelsPerIteration"] = bought / double(std::max<benchmark::IterationCount>(1, state.iterations()));
  state.counters["gameSecondsPerSecond"] = benchmark::Counter(10.0 * double(state.iterations()), benchmark::Counter::kIsRate);
  UnloadFarm(folder);
}
BENCHMARK(BM_FarmFramesResearchTab)->ArgName("tab")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();


// Every value SaveState writes, moved: the houses' levels and held sheep, the currencies.
void ChangeEverythingSaved(GameController& game, int round) {
  const double step = (round % 2 == 0) ? 1.0 : -1.0;
  for (const auto& house : game.isoController->houseIsoController->HouseModelList()) {
    house->CurrentUtilization += step;
    house->CurrentLevel += int(step);
  }
  CurrencyController& currencies = *game.currencyController;
  for (double* value : {&currencies.totalCash, &currencies.cashOverLifeTime, &currencies.prestigeEarning,
                        &currencies.updatedSpiritWoolValue, &currencies.goldenWool, &currencies.goldenBiscuit,
                        &currencies.builderOrbs, &currencies.woolCountByLevel})
    *value += step;
  currencies.xCashBoostMult += float(step);
}

void SaveStateBench(benchmark::State& state, bool changed) {
  bench_world::BenchWorld world("save-state");
  const fs::path folder = fs::temp_directory_path() / "marrowby-bench-save";
  const bool loaded = LoadFarmOnDisk(folder, [] {
    for (int vehicle = 1; vehicle <= 3; ++vehicle) DatabaseManager::SetInt("VehicleLevelKey" + std::to_string(vehicle), 3);
    DatabaseManager::SetInt("DogPurchasedKey2", 1);
    DatabaseManager::SetInt("DogPurchasedKey3", 1);
  });
  if (!loaded) {
    state.SkipWithError("the game did not load");
    return;
  }
  GameController& game = GameController::SharedInstance();
  engine::PreferencesStore& store = engine::PreferencesStore::Current();
  game.SaveState();
  store.Save();
  int round = 0;
  for (auto _ : state) {
    if (changed) ChangeEverythingSaved(game, round++);
    game.SaveState();
    store.Save();  // the commit the end of the frame would make
  }
  UnloadFarm(folder);
}

void BM_SaveStateUnchanged(benchmark::State& state) { SaveStateBench(state, false); }
BENCHMARK(BM_SaveStateUnchanged)->Unit(benchmark::kMicrosecond);

void BM_SaveStateAllChanged(benchmark::State& state) { SaveStateBench(state, true); }
BENCHMARK(BM_SaveStateAllChanged)->Unit(benchmark::kMicrosecond);

void BM_BuildScene(benchmark::State& state) {
  bench_world::BenchWorld world("build-scene");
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
  bench_world::BenchWorld world("load-game-against-parse");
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

// The main-road farm with every fleet slot at the top vehicle level and spirit wool enough
// for level 2, loaded, its wool-level page open on level 2; false when it did not load.
bool LoadMoveReadyFarm() {
  engine::PreferencesStore::SetCurrent(std::make_shared<engine::MemoryPreferencesStore>());
  main_road_farm::Seed([] {
    const int top = GameController::SharedInstance().gameMetaData->GetVehicleMaxLevel();
    for (int vehicle = 1; vehicle <= Constants::MAX_FLEET_SIZE; ++vehicle)
      DatabaseManager::SetInt("VehicleLevelKey" + std::to_string(vehicle), top);
    DatabaseManager::SetDouble("TotalSpiritWoolsNew", 1e9);
  });
  if (!main_road_farm::Load(300)) return false;
  GameController& game = GameController::SharedInstance();
  auto& frames = engine::Engine::Instance();
  FlockingController& flock = *game.isoController->isoRef->flockingController;
  main_road_farm::RunFrames(frames, flock, 45);
  LevelProgressionController& levels = *game.levelProgressionController;
  levels.OpenHUDUI();
  if (LevelProgressionViewController* view = levels.View()) view->RightWoolBtnClicked();
  return levels.View() && levels.GetFarmValue() >= levels.LevelRow(2)->UnlockValue;
}

void BM_WoolLevelMove(benchmark::State& state) {
  bench_world::BenchWorld world("wool-level-move");
  Quiet();
  using Clock = std::chrono::steady_clock;
  double moveSeconds = 0;
  for (auto _ : state) {
    if (!LoadMoveReadyFarm()) {
      state.SkipWithError("the farm did not load ready for a move");
      break;
    }
    GameController& game = GameController::SharedInstance();
    if (game.isoController->shippingDepotController->VehicleDict().Size() != std::size_t(Constants::MAX_FLEET_SIZE)) {
      state.SkipWithError("the fleet is not full");
      break;
    }
    auto& frames = engine::Engine::Instance();
    auto start = Clock::now();
    game.levelProgressionController->UpgradeBtnClicked();
    frames.RunFrame(1.0 / 30.0);
    frames.RunFrame(1.0 / 30.0);
    moveSeconds += std::chrono::duration<double>(Clock::now() - start).count();
    if (game.levelProgressionController->woolLevel != 2) {
      state.SkipWithError("the farm did not move");
      break;
    }

    FreshWorld();
  }
  const double n = double(state.iterations());
  state.counters["moveFrameUs"] = moveSeconds / n * 1e6;
  FreshWorld();
  engine::PreferencesStore::SetCurrent(nullptr);
}
BENCHMARK(BM_WoolLevelMove)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
