// Drawing a frame: the farm with its HUD, 740 x 960, built into a draw list and painted by
// the desktop's painter into SDL's software renderer offscreen (the renderer a display with
// no GPU gets). The painter lives across frames, as the window's does.
//
// BM_DrawFrame/busy:0 is the loaded farm (four top houses, rated already, so no prompt opens
// over it) left alone; busy:1 keeps 500 sheep running and the
// cash counter moving every frame. Each iteration runs one game frame (not timed), then builds
// and paints its picture (timed). Counters: frameMicroseconds (build and paint),
// buildMicroseconds, and the paint's shares measured on the same list split three ways:
// worldShare (the cameras' clears and triangles), spriteShare (the canvases' triangles) and
// textShare (every text run). The aim is at most 8 ms a drawn frame.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <memory>

#include "app/SdlRenderBackend.h"
#include "bench/BenchWorld.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/objects/Engine.h"
#include "engine/platform/Paths.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/render/RenderPipeline.h"
#include "engine/ui/CanvasDraw.h"
#include "game/core/Configs.h"
#include "game/core/CurrencyController.h"
#include "game/core/DatabaseManager.h"
#include "game/core/GameController.h"
#include "game/core/MetaLoader.h"
#include "game/farm/FlockingController.h"
#include "game/farm/IsoController.h"
#include "game/farm/IsoRef.h"
#include "bench/MainRoadFarm.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kWidth = 740, kHeight = 960;

double Seconds(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// The frame's list split by what it draws; the first `worldCount` commands are the cameras'.
struct SplitList {
  engine::DrawList world, sprites, text;

  void Fill(const engine::DrawList& frame, std::size_t worldCount) {
    world.Clear();
    sprites.Clear();
    text.Clear();
    for (std::size_t i = 0; i < frame.commands.size(); ++i) {
      const engine::DrawCommand& c = frame.commands[i];
      engine::DrawList& into = c.kind == engine::DrawKind::Text ? text : i < worldCount ? world : sprites;
      into.commands.push_back(c);
    }
  }
};

void BM_DrawFrame(benchmark::State& state) {
  bench_world::BenchWorld benchWorld("draw-frame");
  const bool busy = state.range(0) != 0;
  const int oldWidth = engine::Screen::width(), oldHeight = engine::Screen::height();
  const fs::path oldData = engine::Paths::DataFolder(), oldAssets = engine::Paths::AssetsFolder();
  engine::Log::SetEcho(false);
  engine::Paths::SetDataFolder(fs::temp_directory_path() / "marrowby-bench-draw");
  engine::Paths::SetAssetsFolder(engine::Paths::SourceAssetsFolder());
  MetaLoader::Reset();
  Configs::ResetStatics();
  engine::Screen::SetSize(kWidth, kHeight);
  engine::PreferencesStore::SetCurrent(std::make_shared<engine::MemoryPreferencesStore>());
  engine::RenderPipeline::SetCanvasAppender(engine::ui::AppendCanvasDrawCommands);
  auto restore = [&] {
    if (GameController::HasSharedInstance()) GameController::SharedInstance().Destroy();
    engine::Engine::Reset();
    engine::SceneManager::Reset();
    engine::RenderPipeline::SetCanvasAppender(nullptr);
    engine::PreferencesStore::SetCurrent(nullptr);
    engine::Screen::SetSize(oldWidth, oldHeight);
    engine::Paths::SetDataFolder(oldData);
    engine::Paths::SetAssetsFolder(oldAssets);
  };
  main_road_farm::Seed([] { DatabaseManager::SetBool("isAppRated", true); });
  if (!main_road_farm::Load(400)) {
    state.SkipWithError("the game did not load");
    restore();
    return;
  }
  app::OffscreenCanvas canvas(kWidth, kHeight);
  if (!canvas.Ready()) {
    state.SkipWithError("no software renderer");
    restore();
    return;
  }
  GameController& game = GameController::SharedInstance();
  auto& frames = engine::Engine::Instance();
  FlockingController& flock = *game.isoController->isoRef->flockingController;
  // The farm settles (the HUD slides in, the first sheep come out) before the measure.
  main_road_farm::RunFrames(frames, flock, busy ? 150 : 0);
  for (int i = 0; i < 150; ++i) frames.RunFrame(1.0 / 30.0);

  engine::DrawList frame, worldOnly;
  SplitList split;
  double build = 0, paint = 0, world = 0, sprites = 0, text = 0;
  std::size_t commands = 0;
  int cash = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (busy) {
      main_road_farm::KeepSheepRunning(flock);
      game.currencyController->AddCash(1.0 + cash++);
    }
    frames.RunFrame(1.0 / 30.0);
    state.ResumeTiming();

    auto start = Clock::now();
    engine::RenderPipeline::BuildDrawList(frame, kWidth, kHeight);
    build += Seconds(start);
    start = Clock::now();
    canvas.Paint(frame);
    paint += Seconds(start);

    state.PauseTiming();
    commands += frame.commands.size();
    // The same picture painted in three parts, each timed on its own.
    engine::RenderPipeline::SetCanvasAppender(nullptr);
    engine::RenderPipeline::BuildDrawList(worldOnly, kWidth, kHeight);
    engine::RenderPipeline::SetCanvasAppender(engine::ui::AppendCanvasDrawCommands);
    split.Fill(frame, worldOnly.commands.size());
    start = Clock::now();
    canvas.Paint(split.world);
    world += Seconds(start);
    start = Clock::now();
    canvas.Paint(split.sprites);
    sprites += Seconds(start);
    start = Clock::now();
    canvas.Paint(split.text);
    text += Seconds(start);
    state.ResumeTiming();
  }
  const double n = double(state.iterations());
  const double parts = world + sprites + text;
  state.counters["frameMicroseconds"] = (build + paint) / n * 1e6;
  state.counters["buildMicroseconds"] = build / n * 1e6;
  state.counters["paintMicroseconds"] = paint / n * 1e6;
  state.counters["worldShare"] = parts > 0 ? world / parts : 0.0;
  state.counters["spriteShare"] = parts > 0 ? sprites / parts : 0.0;
  state.counters["textShare"] = parts > 0 ? text / parts : 0.0;
  state.counters["commands"] = double(commands) / n;
  restore();
}
BENCHMARK(BM_DrawFrame)->ArgName("busy")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(120);

}  // namespace
