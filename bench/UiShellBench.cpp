// The UI shell's share of a frame.
//
// BM_UiShellFrames: the launched game scene, alternating in one run between batches of 300
// frames with the shell busy (nine package bubbles flying in and wobbling, the cash counter
// easing to a new total every frame, a message dialog open) and the same frames with the
// shell's objects inactive (the "UI" root hidden; the farm runs on). The counter busyOverIdle
// is the busy batches' time over the idle ones'; the aim is at most 1.5.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "bench/BenchWorld.h"
#include "engine/core/Log.h"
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

}  // namespace
