#pragma once
// The dog house's catalogue of dogs. Stand-in: only what the start-up and the data tables
// need (Initialize and the catalogue filing); the kennel, purchases and the farm dog come
// with the dog house's own work.

#include "engine/objects/Component.h"
#include <map>
#include <string>
#include "game/core/StandInCalls.h"
#include <memory>

#include "game/core/DogData.h"
#include "game/core/OrderedMap.h"
#include "engine/objects/Object.h"
#include "engine/objects/Transform.h"

class DogController;

class DogHouseController : public engine::Component {
 public:
  using Catalogue = OrderedMap<int, std::shared_ptr<DogData>>;

  DogHouseController() = default;
  // Behaviour that comes with the feature; until then these calls are recorded.
  void CallDragonOutFromDen() { StandInCalls::Record("DogHouseController.CallDragonOutFromDen"); }
  void ResetState() { StandInCalls::Record("DogHouseController.ResetState"); }
  std::map<std::string, std::string> GetUserState() const { return {}; }

  // Empties the catalogue and takes the dog in use from "DogUseKey" (default 1). Called by
  // the game load before the data tables are read.
  void Initialize();
  // One "[DRAGONS]" row: the dog counts as owned when it is free or its saved
  // "DogPurchasedKey<ID>" is 1; a saved purchase of a paid dog sets isAnyDogPurchased. The
  // dog is filed under its ID; a repeated ID throws DuplicateKeyError.
  void AddDogData(std::shared_ptr<DogData> dog);

  // The herding dog's side, as its dog reaches it; recorded until the dog house arrives.
  void ShowDogLove() { StandInCalls::Record("DogHouseController.ShowDogLove"); }
  void DogDoneWithFood() { StandInCalls::Record("DogHouseController.DogDoneWithFood"); }
  void UpdateCurrentDog(DogController*) { StandInCalls::Record("DogHouseController.UpdateCurrentDog"); }
  DogController* GetDogObject(int) { return nullptr; }
  engine::Handle<engine::Transform> merryGoRound;
  engine::Handle<engine::Transform> houseInnerPosition;
  engine::Handle<engine::Transform> dogFoodPosition;

  Catalogue dogsDict;
  Catalogue dogsByOrderDict;  // filled when the kennel view is loaded
  int selectedIndex = -1;     // order of the dog in use
  int easterDogId = 14;
  bool isAnyDogPurchased = false;
};
