/*
 * Builds the farm dog's figures for the caller to nest, going from game to cave to active dog and
 * giving defaults where a link is missing.
 */
#include <string>

#include "app/GameReport.h"
#include "game/core/GameController.h"
#include "game/farm/DragonState.h"
#include "game/farm/LittleDragonCaveController.h"
#include "game/farm/LittleDragonController.h"

namespace app {

nlohmann::ordered_json FarmDogFigures() {
  nlohmann::ordered_json farmDog = nlohmann::ordered_json::object();
  LittleDragonCaveController* cave = GameController::HasSharedInstance()
                                         ? GameController::SharedInstance().littleDragonCaveController.Get()
                                         : nullptr;
  LittleDragonController* dog = cave ? cave->activeDragonController.Get() : nullptr;
  // A non-null dog implies a cave. With a cave but no dog the selected index stands in, and
  // without a cave it is 0.
  farmDog["order"] = dog ? cave->ActiveOrder() : (cave ? cave->selectedIndex : 0);
  farmDog["state"] = dog ? std::string(DragonStateName(dog->dragonState)) : std::string("None");
  farmDog["count"] = cave ? cave->FarmDogCount() : 0;
  return farmDog;
}

}  // namespace app
