// The UI shell's share of a frame.
//
// BM_UiShellFrames: the launched game scene, alternating in one run between batches of 300
// frames with the shell busy (nine package bubbles flying in and wobbling, the cash counter
// easing to a new total every frame, a message dialog open) and the same frames with the
// shell's objects inactive (the "UI" root hidden; the farm runs on). The counter busyOverIdle
// is the busy batches' time over the idle ones'; the aim is at most 1.5.
//
// BM_UiShellRestingPointer: the same launched scene, its HUD shown, alternating between
// batches of 300 frames with no pointer and the same frames with the mouse resting over the
// farm (moved there once, then still). The counter restingOverNone is the resting batches'
// time over the pointerless ones'; the aim is at most 1.1.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "bench/BenchWorld.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/objects/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/SceneManager.h"
#include "engine/platform/Paths.h"
#include "engine/platform/PreferencesStore.h"
#include "game/core/Configs.h"
#include "game/core/CurrencyController.h"
#include "game/core/DatabaseManager.h"
#include "game/core/GameController.h"
#include "game/core/MetaLoader.h"
#include "game/core/RewardType.h"
#include "game/scenes/GameScenes.h"
#include "game/ui/InfoController.h"
#include "game/ui/InfoMessageType.h"
#include "game/ui/NotificationController.h"
#include "game/ui/ViewController.h"
#include "engine/ui/EventSystem.h"

namespace {

namespace fs = std::filesystem;

bool Launch() {
  engine::Log::SetEcho(false);
  engine::Paths::SetDataFolder(fs::temp_directory_path() / "marrowby-bench-ui");
  engine::Paths::SetAssetsFolder(engine::Paths::SourceAssetsFolder());
  MetaLoader::Reset();
  Configs::ResetStatics();
  if (GameController::HasSharedInstance()) GameController::SharedInstance().Destroy();
  engine::Engine::Reset();
  engine::SceneManager::Reset();
  engine::PreferencesStore::SetCurrent(std::make_shared<engine::MemoryPreferencesStore>());
  DatabaseManager::SetBool("ClickerTutorialCompletedKey", true);
  game_scenes::RegisterGameScenes();
  engine::SceneManager::LoadScene(game_scenes::kGameScene);
  auto& frames = engine::Engine::Instance();
  for (int i = 0; i < 400 && !(GameController::HasSharedInstance() && GameController::SharedInstance().gameLoaded); ++i)
    frames.RunFrame(1.0 / 30.0);
  return GameController::HasSharedInstance() && GameController::SharedInstance().gameLoaded;
}

void BM_UiShellFrames(benchmark::State& state) {
  bench_world::BenchWorld world("ui-shell-frames");
  if (!Launch()) {
    state.SkipWithError("the game did not load");
    return;
  }
  GameController& game = GameController::SharedInstance();
  auto& frames = engine::Engine::Instance();
  engine::GameObject* ui = engine::GameObject::Find("UI");
  if (!ui) {
    state.SkipWithError("the scene has no UI root");
    return;
  }
  using Clock = std::chrono::steady_clock;
  double busySeconds = 0, idleSeconds = 0;
  auto batch = [&](bool busy) {
    ui->SetActive(busy);
    NotificationController& bubbles = *game.notificationController;
    if (busy) {
      // Nine bubbles queued at once: they fly in one a second and wobble in place.
      for (int i = 0; i < 9; ++i) bubbles.HandlePackageDeliveryNotification(RewardType::Cash, 10.0 + i);
      game.infoController->ShowDialog("Info", "Info", InfoMessageType::NONE);
    }
    const auto start = Clock::now();
    for (int frame = 0; frame < 300; ++frame) {
      game.currencyController->AddCash(1.0 + frame);  // the counter eases to each new total
      frames.RunFrame(1.0 / 30.0);
    }
    (busy ? busySeconds : idleSeconds) += std::chrono::duration<double>(Clock::now() - start).count();
    // The next batch starts from an empty column and no view.
    for (const auto& model : std::vector(bubbles.notificationList())) bubbles.RemoveNotification(*model);
    game.viewController->RemoveAllViews();
  };
  for (auto _ : state) {
    batch(true);
    batch(false);
  }
  state.counters["busyOverIdle"] = idleSeconds > 0 ? busySeconds / idleSeconds : 0.0;
  state.counters["busyFrameMicroseconds"] = busySeconds / double(state.iterations()) / 300.0 * 1e6;
  state.counters["idleFrameMicroseconds"] = idleSeconds / double(state.iterations()) / 300.0 * 1e6;
  if (GameController::HasSharedInstance()) GameController::SharedInstance().Destroy();
  engine::Engine::Reset();
  engine::PreferencesStore::SetCurrent(nullptr);
}
BENCHMARK(BM_UiShellFrames)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

void BM_UiShellRestingPointer(benchmark::State& state) {
  if (!Launch()) {
    state.SkipWithError("the game did not load");
    return;
  }
  auto& frames = engine::Engine::Instance();
  // A point over the farm between the HUD's top and bottom bars.
  const glm::vec2 farm{engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f};
  using Clock = std::chrono::steady_clock;
  double restingSeconds = 0, noneSeconds = 0;
  bool overUi = false;
  std::uint64_t restingWalks = 0;  // hit-test walks in the resting batches
  auto walks = [] {
    engine::ui::EventSystem* system = engine::ui::EventSystem::current();
    return system ? system->hitWalks() : 0;
  };
  auto batch = [&](bool pointer) {
    engine::Input::Reset();  // no mouse at all
    if (pointer) {
      engine::Input::InjectMouseMove(farm);
      frames.RunFrame(1.0 / 30.0);  // the move itself, outside the timing
      overUi = overUi || engine::ui::EventSystem::IsPointerOverUI();
    }
    const std::uint64_t walksBefore = walks();
    const auto start = Clock::now();
    for (int frame = 0; frame < 300; ++frame) frames.RunFrame(1.0 / 30.0);
    (pointer ? restingSeconds : noneSeconds) += std::chrono::duration<double>(Clock::now() - start).count();
    if (pointer) restingWalks += walks() - walksBefore;
  };
  for (auto _ : state) {
    batch(false);
    batch(true);
  }
  // One hit test at the resting point with nothing kept, against the full walk listing every
  // target under it.
  if (engine::ui::EventSystem* system = engine::ui::EventSystem::current()) {
    constexpr int kTests = 200;
    auto t0 = Clock::now();
    for (int i = 0; i < kTests; ++i) {
      engine::Transform::UiChanged();
      benchmark::DoNotOptimize(system->TopHit(farm));
    }
    auto t1 = Clock::now();
    for (int i = 0; i < kTests; ++i) benchmark::DoNotOptimize(engine::ui::EventSystem::RaycastAll(farm));
    auto t2 = Clock::now();
    state.counters["hitWalkMicroseconds"] = std::chrono::duration<double>(t1 - t0).count() / kTests * 1e6;
    state.counters["fullWalkMicroseconds"] = std::chrono::duration<double>(t2 - t1).count() / kTests * 1e6;
  }
  if (overUi) state.SkipWithError("the resting point is over the HUD, not the farm");
  state.counters["restingOverNone"] = noneSeconds > 0 ? restingSeconds / noneSeconds : 0.0;
  state.counters["restingFrameMicroseconds"] = restingSeconds / double(state.iterations()) / 300.0 * 1e6;
  state.counters["walksPerRestingFrame"] = double(restingWalks) / double(state.iterations()) / 300.0;
  state.counters["noneFrameMicroseconds"] = noneSeconds / double(state.iterations()) / 300.0 * 1e6;
  engine::Input::Reset();
  if (GameController::HasSharedInstance()) GameController::SharedInstance().Destroy();
  engine::Engine::Reset();
  engine::PreferencesStore::SetCurrent(nullptr);
}
BENCHMARK(BM_UiShellRestingPointer)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

}  // namespace
