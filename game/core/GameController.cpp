#include "game/core/GameController.h"

#include <utility>

#include "game/core/EventManager.h"
#include "game/core/GameMetaData.h"
#include "game/core/GameState.h"
#include "game/core/GameStateloader.h"
#include "game/core/IsoPositionController.h"
#include "game/core/MetaLoader.h"
#include "game/online/LiveOpsContoller.h"
#include "game/farm/DeliveryPackageController.h"
#include "game/farm/DogHouseController.h"
#include "game/farm/DroneMetaData.h"
#include "game/offers/DailyRewardMetaData.h"
#include "game/offers/PermitShopController.h"
#include "game/offers/PiggyBankController.h"
#include "game/offers/SpinWheelController.h"
#include "game/offers/TapjoySurveyController.h"
#include "game/offers/VideoAdsController.h"
#include "game/online/NewsController.h"
#include "game/progression/IsoMapExpansionController.h"
#include "game/progression/MissionMetaData.h"
#include "game/progression/PrestigeController.h"

namespace {

struct Instances {
  std::unique_ptr<GameController> shared;
  std::unique_ptr<GameController> dropped;
};

Instances& State() {
  static Instances instances;
  return instances;
}

}  // namespace

GameController::GameController() = default;
GameController::~GameController() = default;

GameController& GameController::SharedInstance() {
  auto& state = State();
  if (!state.shared) state.shared = std::make_unique<GameController>();
  return *state.shared;
}

void GameController::Destroy() {
  EventManager::ResetAllEvents();
  LiveOpsContoller::ResetAllChannels();  // the live-ops channels empty with the hub
  gameLoaded = false;
  auto& state = State();
  if (state.shared.get() == this) state.dropped = std::move(state.shared);
}

bool GameController::loadGameData() {
  GameStateloader::LoadDefaultGameState();
  return MetaLoader::LoadData(false);
}
