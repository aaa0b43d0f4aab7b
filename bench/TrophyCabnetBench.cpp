// BM_FarmFramesTrophyCabnet: the frames of BM_FarmFrames (the main-road farm, the save on,
// 500 sheep kept running, 300 frames at 30 fps per iteration) with the houses' sheep count
// heard every frame, while the mission chain still runs (0) and with the chain finished and
// the trophy cabinet's panel open (1), so the cabinet hears every count and its table
// reloads every second. The aim is cabinet:1 at most 1.1 times cabinet:0. Each runs on a
// farm of its own.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "bench/BenchWorld.h"
#include "bench/MainRoadFarm.h"
#include "engine/core/Log.h"
#include "engine/objects/Engine.h"
#include "engine/platform/Paths.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/platform/SqlitePreferencesStore.h"
#include "game/core/Configs.h"
#include "game/core/DatabaseManager.h"
#include "game/core/EventManager.h"
#include "game/core/GameController.h"
#include "game/core/MetaLoader.h"
#include "game/farm/FlockingController.h"
#include "game/farm/HouseIsoController.h"
#include "game/farm/IsoController.h"
#include "game/farm/IsoRef.h"
#include "game/progression/TrophyCabnetController.h"
#include "game/ui/HUDTabButtons.h"
#include "game/ui/HudView.h"
#include "game/ui/TabViewController.h"
#include "game/ui/View.h"
#include "game/ui/ViewController.h"

namespace {

namespace fs = std::filesystem;

[[gnu::noinline]] void RunCountedFrames(engine::Engine& frames, FlockingController& flock, HouseIsoController& houses) {
  main_road_farm::RunFrames(frames, flock, 300, [&houses] { EventManager::DoUpdateSheepCount(houses.GetTotalUtilization()); });
}

void BM_FarmFramesTrophyCabnet(benchmark::State& state) {
  bench_world::BenchWorld world("farm-frames-trophy-cabnet");
  const bool cabinet = state.range(0) != 0;
  const fs::path folder = fs::temp_directory_path() / "marrowby-bench-trophies";
  engine::Log::SetEcho(false);
  engine::Paths::SetDataFolder(fs::temp_directory_path() / "marrowby-bench-game");
  engine::Paths::SetAssetsFolder(engine::Paths::SourceAssetsFolder());
  MetaLoader::Reset();
  Configs::ResetStatics();
  fs::remove_all(folder);
  engine::PreferencesStore::SetCurrent(std::make_shared<engine::SqlitePreferencesStore>(folder));
  main_road_farm::Seed([cabinet] {
    DatabaseManager::SetBool("isAppRated", true);  // no rating prompt over the panel
    if (cabinet) DatabaseManager::SetInt("CurrentMissionIdKey", 61);
  });
  if (!main_road_farm::Load(300)) {
    state.SkipWithError("the game did not load");
    return;
  }
  GameController& game = GameController::SharedInstance();
  auto& frames = engine::Engine::Instance();
  FlockingController& flock = *game.isoController->isoRef->flockingController;
  HouseIsoController& houses = *game.isoController->houseIsoController;
  ViewController& views = *game.viewController;
  TabViewController& tabs = *views.tabViewController;
  if (cabinet) {
    // The unlock view comes 2 s after the load; the panel opens once it is gone.
    main_road_farm::RunFrames(frames, flock, 120);
    views.RemoveView();
    main_road_farm::RunFrames(frames, flock, 15);
    tabs.OpenTab(static_cast<int>(HUDTabButtons::TrophyCabnet));
    main_road_farm::RunFrames(frames, flock, 15);
    if (!game.isoController->trophyCabnet->isTrophyCabnetOpen || tabs.GetCurrentViewType() != HudView::TrophyCabnet) {
      state.SkipWithError("the cabinet's panel did not open");
      return;
    }
  }
  for (auto _ : state) RunCountedFrames(frames, flock, houses);
  state.counters["panelOpen"] = cabinet && tabs.IsTabPanelOpen() && tabs.GetCurrentViewType() == HudView::TrophyCabnet;
  state.counters["gameSecondsPerSecond"] = benchmark::Counter(10.0 * double(state.iterations()), benchmark::Counter::kIsRate);
  if (GameController::HasSharedInstance()) GameController::SharedInstance().Destroy();
  engine::Engine::Reset();
  engine::SceneManager::Reset();
  engine::PreferencesStore::SetCurrent(nullptr);
  fs::remove_all(folder);
}
BENCHMARK(BM_FarmFramesTrophyCabnet)->ArgName("cabinet")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
