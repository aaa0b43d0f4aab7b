// marrowby_bench_seed DATA_DIR: writes the busy farm that `scripts/bench whole` plays into the
// save store of DATA_DIR (the folder the game's --data-dir reads): the first-run tutorial
// done, the rating prompt answered, four houses at the top level and 95 % full, and every
// fleet slot at the top vehicle level. The top levels come from the built-in tables.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/MainRoadFarm.h"
#include "engine/core/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/platform/SqlitePreferencesStore.h"
#include "game/core/Constants.h"
#include "game/core/DatabaseManager.h"
#include "game/core/GameController.h"
#include "game/core/GameMetaData.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: marrowby_bench_seed DATA_DIR\n");
    return 2;
  }
  try {
    const std::filesystem::path data = argv[1];
    std::filesystem::create_directories(data);
    engine::Log::SetEcho(false);
    engine::Paths::SetDataFolder(data);
    engine::Paths::SetAssetsFolder(engine::Paths::SourceAssetsFolder());
    auto store = std::make_shared<engine::SqlitePreferencesStore>(data);
    engine::PreferencesStore::SetCurrent(store);
    main_road_farm::Seed([] {
      DatabaseManager::SetBool("isAppRated", true);  // no rating prompt over the farm
      const int top = GameController::SharedInstance().gameMetaData->GetVehicleMaxLevel();
      for (int vehicle = 1; vehicle <= Constants::MAX_FLEET_SIZE; ++vehicle)
        DatabaseManager::SetInt("VehicleLevelKey" + std::to_string(vehicle), top);
    });
    store->Save();
    engine::PreferencesStore::SetCurrent(nullptr);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "marrowby_bench_seed: %s\n", e.what());
    return 1;
  }
  return 0;
}
