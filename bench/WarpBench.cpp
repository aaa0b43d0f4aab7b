// The warp payout in closed form against the walk through time, on one farm in one run:
// thirty days away with four houses, two of them filling up at different times and two
// full, and a fleet that ships more than the farm makes. The counters give the closed
// form's time, the walk's, how many times faster the closed form is and the relative
// difference of the two cash figures (the run fails above 1e-9).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>

#include "bench/BenchWorld.h"
#include "bench/MainRoadFarm.h"
#include "engine/core/Log.h"
#include "engine/platform/Paths.h"
#include "game/core/Configs.h"
#include "game/core/MetaLoader.h"
#include "engine/platform/PreferencesStore.h"
#include "game/core/CurrencyController.h"
#include "game/farm/HouseIsoController.h"
#include "game/farm/HouseModel.h"
#include "game/farm/IsoController.h"
#include "game/farm/ShippingDepotController.h"
#include "game/farm/VehicleModel.h"
#include "game/offers/BoostsController.h"
#include "tests/support/WarpReference.h"

namespace {

constexpr float kThirtyDays = 43200.0f;  // minutes: 2,592,000 s

// Four houses: room for 600 and 9000 minutes of cloning, two full; a fleet well above what
// the farm makes.
void ShapeFarm() {
  GameController& gc = GameController::SharedInstance();
  HouseIsoController& houses = *gc.isoController->houseIsoController;
  houses.reset = false;
  houses.sheepProduceInternaly = 0.5f;
  const double rooms[] = {300, 0, 4500, 0};
  for (int i = 0; i < 4 && i < int(houses.hModelList.size()); ++i) {
    HouseModel& house = *houses.hModelList[std::size_t(i)];
    house.CurrentUtilization = 1000;
    house.MaxCapacityAfterResearch = 1000 + rooms[i];
  }
  auto& fleet = gc.isoController->shippingDepotController->vehicleDict;
  for (std::size_t i = 0; i < fleet.Size(); ++i) fleet.EntryAt(i).second->capacityAfterResearches = 1e7;
}

void BM_WarpClosedFormAgainstWalk(benchmark::State& state) {
  bench_world::BenchWorld world("warp-closed-form-against-walk");
  engine::Log::SetEcho(false);
  engine::Paths::SetDataFolder(std::filesystem::temp_directory_path() / "marrowby-bench-warp");
  engine::Paths::SetAssetsFolder(engine::Paths::SourceAssetsFolder());
  MetaLoader::Reset();
  Configs::ResetStatics();
  engine::PreferencesStore::SetCurrent(std::make_shared<engine::MemoryPreferencesStore>());
  main_road_farm::Seed();
  if (!main_road_farm::Load(600)) {
    state.SkipWithError("the game did not load");
    return;
  }
  ShapeFarm();
  if (GameController::SharedInstance().isoController->houseIsoController->hModelList.size() != 4) {
    state.SkipWithError("the farm does not have four houses");
    return;
  }

  const auto walkStart = std::chrono::steady_clock::now();
  const warp_reference::Payout walked = warp_reference::Walk(warp_reference::Read(), double(kThirtyDays));
  const double walkSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - walkStart).count();

  double cash = 0;
  const auto closedStart = std::chrono::steady_clock::now();
  std::int64_t runs = 0;
  for (auto _ : state) {
    auto payout = BoostsController::SiloWARPTime(kThirtyDays);
    cash = payout["MoneyMadeWhileAwayKey"];
    benchmark::DoNotOptimize(cash);
    ++runs;
  }
  const double closedSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - closedStart).count() / double(std::max<std::int64_t>(runs, 1));

  const double difference = std::fabs(cash - walked.cash) / std::max(1.0, std::fabs(walked.cash));
  state.counters["closed_us"] = closedSeconds * 1e6;
  state.counters["walk_ms"] = walkSeconds * 1e3;
  state.counters["times_faster"] = walkSeconds / closedSeconds;
  state.counters["rel_diff"] = difference;
  state.counters["cash"] = cash;
  state.counters["walk_cash"] = walked.cash;
  if (difference > 1e-9) state.SkipWithError("the closed form and the walk differ by more than 1e-9");
  main_road_farm::FreshGame();
  engine::PreferencesStore::SetCurrent(nullptr);
}
BENCHMARK(BM_WarpClosedFormAgainstWalk)->Unit(benchmark::kMicrosecond);

}  // namespace
