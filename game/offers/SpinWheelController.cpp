#include "game/offers/SpinWheelController.h"

#include <stdexcept>

#include "game/core/DatabaseManager.h"

void SpinWheelController::Initialize() {
  spinWheelDataDict.Clear();
  spinCount = DatabaseManager::GetInt("SpinWheelCountKey", 0);
  lifetimeSpinCount = DatabaseManager::GetInt("LifeTimeSpinsCountKey", 0);
}

void SpinWheelController::AddSpinData(std::shared_ptr<SpinWheelData> data) {
  if (!data) throw std::invalid_argument("a spin wheel row must not be null");
  const int id = data->spinID;
  spinWheelDataDict.Add(id, std::move(data));
}
