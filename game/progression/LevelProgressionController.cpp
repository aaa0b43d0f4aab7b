#include "game/progression/LevelProgressionController.h"

#include <optional>

#include "engine/core/Log.h"
#include "game/core/DatabaseManager.h"
#include "game/core/GameController.h"
#include "game/core/GameMetaData.h"
#include "game/core/StandInCalls.h"

LevelProgressionController::LevelProgressionController() {
  woolLevel = DatabaseManager::ReadInt("WoolLevel", 1);
  const auto& levels = GameController::SharedInstance().gameMetaData->GetLevelUpgradeDict();
  const std::optional<int> nearest = GameMetaData::NearestTableLevel(levels, woolLevel);
  if (!nearest) return;
  if (*nearest != woolLevel) {
    engine::Log::Error("Stored \"WoolLevel\" " + std::to_string(woolLevel) + " has no table row; using " +
                       std::to_string(*nearest));
    woolLevel = *nearest;
  }
  woolSackValue = levels.At(woolLevel)->Value;
}

void LevelProgressionController::ResetState(bool isPrestige) {
  StandInCalls::Record(isPrestige ? "LevelProgressionController.ResetState(true)"
                                  : "LevelProgressionController.ResetState(false)");
}

std::map<std::string, std::string> LevelProgressionController::GetUserState() const {
  return {{"WoolLevel", std::to_string(woolLevel)}};
}
