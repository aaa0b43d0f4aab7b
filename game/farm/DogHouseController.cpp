#include "game/farm/DogHouseController.h"

#include <stdexcept>
#include <string>

#include "game/core/DatabaseManager.h"

void DogHouseController::Initialize() {
  dogsDict.Clear();
  dogsByOrderDict.Clear();
  selectedIndex = DatabaseManager::GetInt("DogUseKey", 1);
}

void DogHouseController::AddDogData(std::shared_ptr<DogData> dog) {
  if (!dog) throw std::invalid_argument("a dog row must not be null");
  const int saved = DatabaseManager::GetInt("DogPurchasedKey" + std::to_string(dog->ID), 0);
  dog->purchased = dog->cost == 0 || saved == 1;
  // Free dogs never count: the flag tells a paying player from one who only has the free dog.
  if (dog->cost != 0 && saved == 1) isAnyDogPurchased = true;
  const int id = dog->ID;
  dogsDict.Add(id, std::move(dog));
}
