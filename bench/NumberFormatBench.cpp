// The HUD's number text, ConvertToUIHUDString, over amounts from 1 to 10^30, against
// fmt::format("{:.3f}") of the same amounts. The HUD formats its counters every frame; the
// aim is at most three times the plain fixed-point text.

#include <benchmark/benchmark.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "bench/BenchWorld.h"
#include "engine/core/Log.h"
#include "game/core/Utility.h"
#include "game/ui/Language.h"

namespace {

// 1,000 amounts spread evenly over the decades from 1 to 10^30, each with a fraction.
const std::vector<double>& Amounts() {
  static const std::vector<double> amounts = [] {
    std::vector<double> values;
    for (int i = 0; i < 1000; ++i) values.push_back(std::pow(10.0, 30.0 * i / 999.0) * 1.000123);
    return values;
  }();
  return amounts;
}

void UseEnglishNames() {
  engine::Log::SetEcho(false);
  static const char* const kShort[] = {"M",  "B",  "T",   "Qa",  "Qi",  "Sx",  "Sp",  "Oc",  "No", "Dc",
                                       "Ud", "Dd", "Td",  "Qad", "Qid", "Sxd", "Spd", "Ocd", "Nod"};
  Language::SetTextSource([](std::string_view key) -> std::optional<std::string> {
    constexpr std::string_view prefix = "CurrencyShortNotations";
    if (key.starts_with(prefix)) return kShort[std::stoi(std::string(key.substr(prefix.size()))) - 1];
    return std::nullopt;
  });
  Utility::ResetStatics();
  Utility::ConvertToUIHUDString(1e9, true);  // the names are fetched once, before timing
}

void BM_ConvertToUIHUDString(benchmark::State& state) {
  bench_world::BenchWorld world("convert-to-hud-string");
  UseEnglishNames();
  for (auto _ : state) {
    for (double value : Amounts()) benchmark::DoNotOptimize(Utility::ConvertToUIHUDString(value, true));
  }
  state.SetItemsProcessed(state.iterations() * std::int64_t(Amounts().size()));
}
BENCHMARK(BM_ConvertToUIHUDString);

void BM_FmtFixedThreeDecimals(benchmark::State& state) {
  bench_world::BenchWorld world("fmt-fixed-three-decimals");
  for (auto _ : state) {
    for (double value : Amounts()) benchmark::DoNotOptimize(fmt::format("{:.3f}", value));
  }
  state.SetItemsProcessed(state.iterations() * std::int64_t(Amounts().size()));
}
BENCHMARK(BM_FmtFixedThreeDecimals);

}  // namespace
