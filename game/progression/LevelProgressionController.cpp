#include "game/progression/LevelProgressionController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/core/DatabaseManager.h"
#include "game/core/GameController.h"
#include "game/core/GameMetaData.h"
#include "game/core/StandInCalls.h"

LevelProgressionController::LevelProgressionController() {
  woolLevel = DatabaseManager::ReadInt("WoolLevel", 1);
  const auto& levels = GameController::SharedInstance().gameMetaData->GetLevelUpgradeDict();
  if (levels.Empty()) return;
  if (!levels.Contains(woolLevel)) {
    const auto keys = levels.Keys();
    int lowest = keys.front(), highest = keys.front();
    for (int level : keys) {
      lowest = std::min(lowest, level);
      highest = std::max(highest, level);
    }
    const int clamped = std::clamp(woolLevel, lowest, highest);
    engine::Log::Error("Stored \"WoolLevel\" " + std::to_string(woolLevel) + " has no table row; using " +
                       std::to_string(clamped));
    woolLevel = clamped;
  }
  if (levels.Contains(woolLevel)) woolSackValue = levels.At(woolLevel)->Value;
}

void LevelProgressionController::ResetState(bool isPrestige) {
  StandInCalls::Record(isPrestige ? "LevelProgressionController.ResetState(true)"
                                  : "LevelProgressionController.ResetState(false)");
}

std::map<std::string, std::string> LevelProgressionController::GetUserState() const {
  return {{"WoolLevel", std::to_string(woolLevel)}};
}
