#include "game/progression/PrestigeController.h"

#include <stdexcept>

void PrestigeController::AddMonumentData(std::shared_ptr<PrestigeData> data) {
  if (!data) throw std::invalid_argument("a prestige row must not be null");
  const int level = data->level;
  prestigeDataDict.Set(level, std::move(data));
}
