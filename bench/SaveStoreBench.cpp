// One economy tick's writes (the currencies: nine values) and the frame's commit, on the
// SQLite preferences store, beside a baseline store that rewrites a whole JSON file per
// tick. Both hold a save of realistic size, so the baseline pays for what it rewrites.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "bench/BenchWorld.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/platform/SqlitePreferencesStore.h"
#include "game/core/DatabaseManager.h"

namespace {

constexpr int kSavedKeys = 400;  // houses, vehicles, research, missions, notifications ...

// Keeps entries in memory and writes all of them to one JSON file at the end of a frame.
class JsonFileStore : public engine::MemoryPreferencesStore {
 public:
  explicit JsonFileStore(std::filesystem::path file) : file_(std::move(file)) {}
  void EndFrame(double) override { Save(); }
  void Save() override {
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& e : Entries()) {
      std::string key = engine::Utf16ToUtf8(e.key);
      if (auto* text = std::get_if<std::u16string>(&e.value))
        doc[key] = engine::Utf16ToUtf8(*text);
      else if (auto* i = std::get_if<std::int32_t>(&e.value))
        doc[key] = *i;
      else
        doc[key] = std::get<float>(e.value);
    }
    auto temp = file_;
    temp += ".tmp";
    {
      std::ofstream out(temp, std::ios::trunc);
      out << doc.dump();
    }
    std::filesystem::rename(temp, file_);
  }

 private:
  std::filesystem::path file_;
};

std::filesystem::path BenchFolder(const char* name) {
  auto folder = std::filesystem::temp_directory_path() / "marrowby-bench" / name;
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

void FillSave() {
  for (int i = 0; i < kSavedKeys; ++i) DatabaseManager::SetString("SavedKey" + std::to_string(i), "value of a saved key");
  engine::PreferencesStore::Current().Save();
}

double gTick = 0;
void EconomyTick() {
  gTick += 1.0;
  DatabaseManager::SetDouble("TotalCash", 1234567.0 + gTick);
  DatabaseManager::SetDouble("TotalCashOverLifeTime", 7654321.0 + gTick);
  DatabaseManager::SetDouble("TotalPrestigeEarning", 4567.0 + gTick);
  DatabaseManager::SetDouble("TotalSpiritWoolsNew", 12.0);
  DatabaseManager::SetDouble("GoldenWoolNew", 10.0);
  DatabaseManager::SetDouble("GoldenBiscuitNew", 0.0);
  DatabaseManager::SetDouble("BuilderOrbsKeyNew", 3.5 + gTick);
  DatabaseManager::SetFloat("xCashMultKey", 2.0f);
  DatabaseManager::SetDouble("TotalWoolByLevel1", 1.0 + gTick);
  engine::PreferencesStore::Current().EndFrame(1.0 / 30);
}

void BM_EconomyTickSqliteStore(benchmark::State& state) {
  bench_world::BenchWorld world("economy-tick-sqlite-store");
  engine::Log::SetEcho(false);
  auto folder = BenchFolder("sqlite");
  engine::PreferencesStore::SetCurrent(std::make_shared<engine::SqlitePreferencesStore>(folder));
  FillSave();
  for (auto _ : state) EconomyTick();
  engine::PreferencesStore::SetCurrent(nullptr);
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_EconomyTickSqliteStore);

void BM_EconomyTickJsonFileBaseline(benchmark::State& state) {
  bench_world::BenchWorld world("economy-tick-json-file-baseline");
  auto folder = BenchFolder("json");
  engine::PreferencesStore::SetCurrent(std::make_shared<JsonFileStore>(folder / "prefs.json"));
  FillSave();
  for (auto _ : state) EconomyTick();
  engine::PreferencesStore::SetCurrent(nullptr);
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_EconomyTickJsonFileBaseline);

}  // namespace
