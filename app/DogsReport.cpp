/*
 * Reports the biscuit balance at the top level and the dog house under "dogs", with the farm dog's
 * own figures nested inside. The live selection and the stored one are read separately, so they
 * can differ.
 */
#include "app/GameReport.h"

#include <algorithm>
#include <vector>

#include "game/core/CurrencyController.h"
#include "game/core/DatabaseManager.h"
#include "game/core/GameController.h"
#include "game/farm/DogHouseController.h"

namespace app {

void AppendDogFigures(nlohmann::ordered_json& report) {
  if (!GameLoaded()) return;
  GameController& game = GameController::SharedInstance();
  const CurrencyController* currencies = game.currencyController.Get();
  report["goldenBiscuits"] = currencies ? currencies->goldenBiscuit : 0.0;

  nlohmann::ordered_json dogs;
  const DogHouseController* house = game.dogHouseController.Get();
  dogs["inUse"] = house ? house->selectedIndex : -1;
  // Testing the key first keeps "nothing saved" (null) apart from a saved 1, which is also the
  // fallback.
  if (DatabaseManager::HasKey(DogHouseController::kDogUseKey))
    dogs["saved"] = DatabaseManager::GetInt(DogHouseController::kDogUseKey, 1);
  else
    dogs["saved"] = nullptr;
  std::vector<int> owned;
  if (house)
    for (const auto& [id, dog] : house->dogsDict)
      if (dog->purchased) owned.push_back(id);
  // Sorted so the output does not depend on the dictionary's order.
  std::sort(owned.begin(), owned.end());
  dogs["owned"] = owned;
  dogs["farmDog"] = FarmDogFigures();
  report["dogs"] = std::move(dogs);
}

}  // namespace app
