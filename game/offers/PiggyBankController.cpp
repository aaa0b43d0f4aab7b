#include "game/offers/PiggyBankController.h"

#include <stdexcept>

void PiggyBankController::AddBankLevelData(std::shared_ptr<BankLevelData> data) {
  if (!data) throw std::invalid_argument("a bank level row must not be null");
  incrementFactor = data->incrementFactor;
  const int level = data->level;
  LevelDataDict.Set(level, std::move(data));
}
