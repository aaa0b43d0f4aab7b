// One load of the data tables (MetaLoader::LoadData into fresh receivers) from the built-in
// resource and from an enciphered cached copy, beside a baseline that only splits the same
// text into lines and cells. Aims: cached at most 1.5 times built-in (deciphering and the
// clean-up are cheap next to the parse), built-in at most 4 times the split.
// The text is the shipped assets/Files/metaData.txt when present, else the test fixture.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchWorld.h"
#include "engine/core/Log.h"
#include "engine/objects/Engine.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Resources.h"
#include "game/core/CryptoString.h"
#include "game/core/MetaLoader.h"
#include "game/core/TableCells.h"
#include "tests/support/MetaTablesFixture.h"

namespace {

const std::string& TableTextForBench() {
  static const std::string text = [] {
    auto shipped = engine::FolderResources(engine::Paths::SourceAssetsFolder()).LoadText(MetaLoader::kResourceName);
    return shipped ? *shipped : metatest::ValidTables().Render();
  }();
  return text;
}

// Memory resources and files, and a scratch cache folder; with or without a cached copy.
void Install(bool withCachedCopy) {
  engine::Log::SetEcho(false);
  static const std::filesystem::path cache = std::filesystem::temp_directory_path() / "marrowby-bench-cache";
  engine::Paths::SetTemporaryCacheFolder(cache);
  auto resources = std::make_shared<engine::MemoryResources>();
  resources->Add(MetaLoader::kResourceName, TableTextForBench());
  engine::Resources::SetCurrent(resources);
  auto files = std::make_shared<engine::MemoryFiles>();
  if (withCachedCopy)
    files->WriteText(MetaLoader::GetPathForDownloadMeta(), CryptoString::Encrypt(TableTextForBench()));
  engine::Files::SetCurrent(files);
  MetaLoader::Reset();
}

// Only LoadData is timed: making and dropping the receivers belongs to the game load.
void LoadOnce(benchmark::State& state) {
  state.PauseTiming();
  GameController::SharedInstance().Destroy();
  engine::Engine::Reset();  // the component receivers of the last load go with their objects
  metatest::CreateReceivers();
  state.ResumeTiming();
  if (!MetaLoader::LoadData(false)) state.SkipWithError("the tables did not load");
}

void BM_MetaLoaderBuiltIn(benchmark::State& state) {
  bench_world::BenchWorld world("meta-loader-built-in");
  Install(false);
  for (auto _ : state) LoadOnce(state);
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(TableTextForBench().size()));
}
BENCHMARK(BM_MetaLoaderBuiltIn)->Unit(benchmark::kMicrosecond);

void BM_MetaLoaderCachedCopy(benchmark::State& state) {
  bench_world::BenchWorld world("meta-loader-cached-copy");
  Install(true);
  for (auto _ : state) LoadOnce(state);
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(TableTextForBench().size()));
}
BENCHMARK(BM_MetaLoaderCachedCopy)->Unit(benchmark::kMicrosecond);

// The floor: every line split into its cells, nothing parsed or kept.
void BM_MetaLoaderSplitOnlyBaseline(benchmark::State& state) {
  bench_world::BenchWorld world("meta-loader-split-only-baseline");
  const std::string& text = TableTextForBench();
  std::vector<std::string_view> cells;
  for (auto _ : state) {
    std::size_t count = 0;
    TableCells::LineReader lines(text);
    while (const auto line = lines.Next()) {
      TableCells::Split(*line, cells);
      count += cells.size();
    }
    benchmark::DoNotOptimize(count);
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}
BENCHMARK(BM_MetaLoaderSplitOnlyBaseline)->Unit(benchmark::kMicrosecond);

}  // namespace
