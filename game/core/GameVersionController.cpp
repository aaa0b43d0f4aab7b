#include "game/core/GameVersionController.h"

#include <string>

#include "engine/platform/Device.h"
#include "game/core/DatabaseManager.h"
#include "game/core/StandInCalls.h"
#include "game/core/TableCells.h"

GameVersionController::GameVersionController() : myVersionString(engine::Device::ApplicationVersion()) {
  if (DatabaseManager::HasKey("MinVersionStringKey"))
    minVersionString = DatabaseManager::GetString("MinVersionStringKey", minVersionString);
  if (DatabaseManager::HasKey("LiveVersionStringKeyValue"))
    liveVersionString = DatabaseManager::GetString("LiveVersionStringKeyValue", liveVersionString);
  if (DatabaseManager::HasKey("GameUpdateURLKey")) liveGameUrl = DatabaseManager::GetString("GameUpdateURLKey", "");
}

int GameVersionController::GetMyVersion() const { return VersionStringToInt(myVersionString); }

GameUpdateStatus GameVersionController::GetUpdateStatus() const {
  const int mine = GetMyVersion();
  if (mine < GetMinVersion()) return GameUpdateStatus::ForceUpdate;
  if (mine < GetLiveVersion()) return GameUpdateStatus::SuggestUpdate;
  return GameUpdateStatus::Latest;
}

int GameVersionController::VersionStringToInt(std::string_view str) {
  std::string digits;
  const auto first = str.find_first_not_of(" \t\r\n");
  const auto last = str.find_last_not_of(" \t\r\n");
  if (first != std::string_view::npos) str = str.substr(first, last - first + 1);
  else str = {};
  for (char c : str)
    if (c != '.') digits += c;
  try {
    return TableCells::ToInt(digits);
  } catch (const std::exception&) {
    return 0;  // a published version that is not a number never blocks the game
  }
}

void GameVersionController::ShowUpdateDialog(GameUpdateStatus gameUpdateStatus) {
  isDialogShown = true;
  StandInCalls::Record("GameVersionController.ShowUpdateDialog(" + std::to_string(int(gameUpdateStatus)) + ")");
}
