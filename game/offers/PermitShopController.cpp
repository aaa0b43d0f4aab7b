#include "game/offers/PermitShopController.h"

#include <stdexcept>
#include <string>

#include "game/core/DatabaseManager.h"

void PermitShopController::Initialize() { permitsDict.Clear(); }

void PermitShopController::AddPermitData(std::shared_ptr<PermitData> data) {
  if (!data) throw std::invalid_argument("a permit row must not be null");
  data->purchased = DatabaseManager::GetBool("PermitPurchasedKey" + std::to_string(data->permitID), false);
  if (data->purchased) boughtAnyPermit = true;
  // Saves from before the research keys were renamed keep the level under the old key.
  const std::string epic = std::to_string(data->permitEpicID);
  const int oldLevel = DatabaseManager::GetInt("EpicResearchesCountKey" + epic, 0);
  if (oldLevel != 0) {
    DatabaseManager::SetInt("EpicResearchesCountKey" + epic, 0);
    DatabaseManager::SetInt("EpicResearchLevelKey" + epic, oldLevel);
  }
  const int id = data->permitID;
  permitsDict.Add(id, std::move(data));
}
