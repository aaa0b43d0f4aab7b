// The analytics file's cost a frame.
//
// BM_AnalyticsFlush: one event recorded and flushed an iteration, as a frame with one event
// does, through JsonlAnalyticsSink into analytics.jsonl on disk (the file stays open).
// BM_AnalyticsAppendEachFlush: the same line appended by Files::AppendText, which opens and
// closes the file each time, as the sink did before it kept the file open. The file is
// moved aside every 1,000 lines in both, so it stays small.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "game/online/AnalyticsSink.h"

namespace {

namespace fs = std::filesystem;

struct ScratchFolder {
  ScratchFolder() {
    fs::remove_all(path);
    fs::create_directories(path);
    engine::Log::SetEcho(false);
    engine::Paths::SetDataFolder(path);
  }
  ~ScratchFolder() {
    engine::Paths::SetDataFolder({});
    fs::remove_all(path);
  }
  fs::path path = fs::temp_directory_path() / "marrowby-bench-analytics";
};

AnalyticsEvent Event() {
  return {"engine", "UI_MainMenu", engine::Json{{"woolLevel", 3}, {"screen", "MainMenu"}}, "2030-01-01T00:00:00.000Z"};
}

void BM_AnalyticsFlush(benchmark::State& state) {
  ScratchFolder folder;
  JsonlAnalyticsSink sink;
  int lines = 0;
  for (auto _ : state) {
    sink.Record(Event());
    sink.Flush();
    if (++lines % 1000 == 0) {
      state.PauseTiming();
      sink.Close();
      fs::remove(folder.path / "analytics.jsonl");
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_AnalyticsFlush);

void BM_AnalyticsAppendEachFlush(benchmark::State& state) {
  ScratchFolder folder;
  engine::Files& files = engine::Files::Current();
  const fs::path path = engine::Paths::DataFolder() / "analytics.jsonl";
  const AnalyticsEvent event = Event();
  int lines = 0;
  for (auto _ : state) {
    engine::Json line = engine::Json::object();
    line["sink"] = event.sink;
    line["name"] = event.name;
    line["params"] = event.params;
    line["utc"] = event.utc;
    files.AppendText(engine::Paths::DataFolder() / "analytics.jsonl", line.dump() + "\n");
    if (++lines % 1000 == 0) {
      state.PauseTiming();
      fs::remove(path);
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_AnalyticsAppendEachFlush);

}  // namespace
