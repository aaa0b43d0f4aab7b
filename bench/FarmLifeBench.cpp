// Farm life's share of a frame of the farm's main road.
//
// BM_FarmLifeFrames: the farm of BM_FarmFrames (four houses at the top level at 95 %, 500
// sheep kept running), alternating in one run between batches of 300 frames at 30 fps with
// farm life busy (the farm dog chasing the running sheep, two birds in the air, the cart
// shuttling, snow falling, the kennel open) and the same frames with those objects inactive
// and the kennel closed (the farm runs on). The counter busyOverIdle is the busy
// batches' time over the idle ones'; the aim is at most 1.25.
//
// Each piece of farm life is one row of `Pieces()`: the object hidden in the idle batches,
// and what sets it busy at the start of a busy batch (and keeps it busy every frame).

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchWorld.h"
#include "bench/MainRoadFarm.h"
#include "engine/core/Log.h"
#include "engine/objects/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/SceneManager.h"
#include "engine/platform/Paths.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/platform/SqlitePreferencesStore.h"
#include "game/core/Configs.h"
#include "game/core/Constants.h"
#include "game/core/DatabaseManager.h"
#include "game/core/GameController.h"
#include "game/core/GameMetaData.h"
#include "game/core/MetaLoader.h"
#include "game/farm/CartController.h"
#include "game/ui/ViewController.h"
#include "game/farm/DogHouseController.h"
#include "game/farm/DogHouseViewController.h"
#include "game/farm/DroneController.h"
#include "game/farm/DroneIsoController.h"
#include "game/farm/FlockingController.h"
#include "game/farm/IsoController.h"
#include "game/farm/IsoRef.h"
#include "game/farm/LittleDragonCaveController.h"
#include "game/farm/LittleDragonController.h"
#include "game/farm/SnowController.h"
#include "game/scenes/FarmLifeScene.h"
#include "game/scenes/GameScenes.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFrames = 300;
constexpr int kBirds = 2;

struct Piece {
  const char* name;                           // for the error message
  std::function<engine::GameObject*()> root;  // hidden while idle
  std::function<void()> start;                // a busy batch begins
  std::function<void()> frame;                // every busy frame (may be empty)
  std::function<void()> stop;                 // before it is hidden (may be empty)
  std::function<bool()> busy;                 // at the end of a busy batch: it was busy
};

IsoRef& World() { return *GameController::SharedInstance().isoController->isoRef; }
DroneIsoController& Birds() { return *GameController::SharedInstance().isoController->droneIsoController; }

void TopUpBirds() {
  while (Birds().FlyingCount() < kBirds) {
    const int before = Birds().FlyingCount();
    Birds().GenerateDrone(DroneType::Drone);
    if (Birds().FlyingCount() == before) break;  // a scene without birds
  }
}

LittleDragonController* FarmDog() { return World().littleDragonCaveController->activeDragonController.Get(); }
DogHouseViewController* Kennel() { return engine::Engine::Instance().FindObjectOfType<DogHouseViewController>(); }

// The farm life of the main road.
std::vector<Piece> Pieces() {
  auto cartFrom = std::make_shared<glm::vec3>();
  auto cartAt = [] { return World().cartController->cart->position(); };
  auto dogChased = std::make_shared<bool>(false);
  auto dogChasing = [] { return FarmDog() && (FarmDog()->isStartChasing || FarmDog()->isChasingDelver); };
  return {
      // With sheep always running, the dog out of its den keeps chasing them. Its routines
      // end with its object, so a busy batch starts them again. Between two chases it lands
      // and walks a little, so it counts as busy when it chased during the batch, whatever
      // it does on the batch's last frame.
      {"farm dog", [] { return FarmDog() ? FarmDog()->gameObject() : nullptr; },
       [=] {
         *dogChased = false;
         FarmDog()->StartStateMachine();
         FarmDog()->StartCheckDelver();
       },
       [=] { *dogChased = *dogChased || dogChasing(); }, {}, [=] { return *dogChased || dogChasing(); }},
      {"kennel",
       [] {
         // The kennel's view is made at its first opening.
         World().dogHouseController->OpenView();
         engine::Engine::Instance().RunFrame(1.0 / 30.0);
         return Kennel() ? Kennel()->gameObject() : nullptr;
       },
       [] { World().dogHouseController->OpenView(); }, {}, [] { GameController::SharedInstance().CloseTabPanel(); },
       [] { return Kennel() && Kennel()->gameObject()->activeInHierarchy(); }},
      {"birds", [] { return Birds().gameObject(); }, TopUpBirds, TopUpBirds,
       [] {
         // Resting birds keep no flight, so the next busy batch starts them afresh.
         for (const auto& bird : std::vector(Birds().activeDroneList))
           if (DroneController* b = bird.Get()) Birds().DestroyDrone(*b);
       },
       [] { return Birds().FlyingCount() >= kBirds; }},
      {"cart", [] { return World().cartController->gameObject(); },
       [=] {
         World().cartController->Reset();
         *cartFrom = cartAt();
       },
       {}, {}, [=] { return cartAt() != *cartFrom; }},
      {"snow", [] { return World().snowController->gameObject(); }, [] { World().snowController->StartSnowParticle(); },
       {}, {},
       [] {
         const SnowController& snow = *World().snowController;
         return snow.IsSnowing() && !snow.snowParticle->Particles().empty();
       }},
  };
}

// A batch's frames, apart (busy and idle) so that a profiler can be pointed at either.
[[gnu::noinline]] void BusyFrames(engine::Engine& frames, FlockingController& flock, const std::vector<Piece>& pieces) {
  main_road_farm::RunFrames(frames, flock, kFrames, [&] {
    for (const Piece& piece : pieces)
      if (piece.frame) piece.frame();
  });
}
[[gnu::noinline]] void IdleFrames(engine::Engine& frames, FlockingController& flock) {
  main_road_farm::RunFrames(frames, flock, kFrames);
}

bool Launch(const fs::path& folder) {
  engine::Log::SetEcho(false);
  engine::Paths::SetDataFolder(fs::temp_directory_path() / "marrowby-bench-farmlife-data");
  engine::Paths::SetAssetsFolder(engine::Paths::SourceAssetsFolder());
  MetaLoader::Reset();
  Configs::ResetStatics();
  fs::remove_all(folder);
  engine::PreferencesStore::SetCurrent(std::make_shared<engine::SqlitePreferencesStore>(folder));
  main_road_farm::Seed([] {
    DatabaseManager::SetBool(std::string(Constants::SnowEnabledKey), true);  // the back end's snow switch
  });
  return main_road_farm::Load(400);
}

void BM_FarmLifeFrames(benchmark::State& state) {
  bench_world::BenchWorld world("farm-life-frames");
  const fs::path folder = fs::temp_directory_path() / "marrowby-bench-farmlife";
  if (!Launch(folder)) {
    state.SkipWithError("the game did not load");
    return;
  }
  auto& frames = engine::Engine::Instance();
  FlockingController& flock = *World().flockingController;
  // The farm dog comes out of its den a few seconds after the launch; what opened meanwhile
  // (the rating prompt of a farm this far on) is closed, so the kennel can open.
  main_road_farm::RunFrames(frames, flock, kFrames);
  ViewController& views = ViewController::Instance();
  for (int i = 0; i < 8 && views.AnyViewShown(); ++i) views.RemoveView();
  const std::vector<Piece> pieces = Pieces();
  std::vector<engine::GameObject*> roots;
  for (const Piece& piece : pieces) {
    engine::GameObject* root = piece.root();
    if (!root) {
      state.SkipWithError((std::string("the scene has no ") + piece.name).c_str());
      return;
    }
    roots.push_back(root);
  }
  using Clock = std::chrono::steady_clock;
  double busySeconds = 0, idleSeconds = 0;
  const char* idleName = nullptr;  // a piece that was not busy in a busy batch
  auto batch = [&](bool busy) {
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      if (!busy && pieces[i].stop) pieces[i].stop();
      roots[i]->SetActive(busy);
      if (busy) pieces[i].start();
    }
    const auto start = Clock::now();
    if (busy)
      BusyFrames(frames, flock, pieces);
    else
      IdleFrames(frames, flock);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (busy)
      for (const Piece& piece : pieces)
        if (!piece.busy()) idleName = piece.name;
    return seconds;
  };
  // The snow and the flock reach their steady numbers before anything is timed.
  batch(true);
  batch(false);
  for (auto _ : state) {
    busySeconds += batch(true);
    idleSeconds += batch(false);
  }
  if (idleName) state.SkipWithError((std::string("farm life was not busy: ") + idleName).c_str());
  state.counters["busyOverIdle"] = idleSeconds > 0 ? busySeconds / idleSeconds : 0.0;
  state.counters["busyFrameMicroseconds"] = busySeconds / double(state.iterations()) / kFrames * 1e6;
  state.counters["idleFrameMicroseconds"] = idleSeconds / double(state.iterations()) / kFrames * 1e6;
  if (GameController::HasSharedInstance()) GameController::SharedInstance().Destroy();
  engine::Engine::Reset();
  engine::PreferencesStore::SetCurrent(nullptr);
  fs::remove_all(folder);
}
BENCHMARK(BM_FarmLifeFrames)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

}  // namespace
