#include "game/progression/PrestigeController.h"

#include <stdexcept>

#include "game/core/DatabaseManager.h"
#include "game/core/StandInCalls.h"

PrestigeController::PrestigeController() : prestigeCount(DatabaseManager::ReadInt("PrestigeCountKey", 0)) {}

void PrestigeController::Create() { StandInCalls::Record("PrestigeController.Create"); }

void PrestigeController::AddMonumentData(std::shared_ptr<PrestigeData> data) {
  if (!data) throw std::invalid_argument("a prestige row must not be null");
  const int level = data->level;
  prestigeDataDict.Set(level, std::move(data));
}
