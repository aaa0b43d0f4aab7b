#pragma once
// The game's registry: one shared instance holding every feature controller, through
// which features reach one another. Stand-in: the shared instance, Destroy, the game-data
// load and the fields that the initial state and the data tables fill. The load sequence
// and the rest of the registry come with the game scene.

#include <memory>

class DailyRewardMetaData;
class DeliveryPackageController;
class DogHouseController;
class DroneMetaData;
class GameMetaData;
struct GameState;
class IsoMapExpansionController;
class IsoPositionController;
class MissionMetaData;
class NewsController;
class PermitShopController;
class PiggyBankController;
class PrestigeController;
class SpinWheelController;
class TapjoySurveyController;
class VideoAdsController;

class GameController {
 public:
  GameController();
  ~GameController();
  GameController(const GameController&) = delete;
  GameController& operator=(const GameController&) = delete;

  // The shared instance, made with every field empty on first use.
  static GameController& SharedInstance();

  // Tears the registry down for a reload: every hub event loses its subscribers and the
  // shared instance is dropped, so the next SharedInstance is a new registry. The dropped
  // instance stays alive until the next Destroy, so that the old game's objects, which go
  // at the end of the frame, do not hold a dangling registry.
  void Destroy();

  // The initial game state, then the data tables; false when the tables were not loaded
  // (a broken cached copy was deleted, and the caller loads again with fresh receivers).
  bool loadGameData();

  // In declaration order of the registry.
  std::shared_ptr<GameMetaData> gameMetaData;
  std::shared_ptr<DroneMetaData> droneMetaData;
  std::shared_ptr<MissionMetaData> missionMetaData;
  std::shared_ptr<DeliveryPackageController> deliveryPackageController;
  std::shared_ptr<NewsController> newsController;
  std::shared_ptr<VideoAdsController> videoAdsController;
  std::shared_ptr<TapjoySurveyController> tapjoySurveyController;
  std::shared_ptr<PermitShopController> permitShopController;
  std::shared_ptr<DogHouseController> dogHouseController;
  std::shared_ptr<SpinWheelController> spinWheelController;
  std::shared_ptr<DailyRewardMetaData> dailyRewardMetaData;
  std::shared_ptr<GameState> gameState;
  std::shared_ptr<PiggyBankController> piggyBankController;
  std::shared_ptr<PrestigeController> prestigeController;
  std::shared_ptr<IsoPositionController> isoPositionController;
  std::shared_ptr<IsoMapExpansionController> isoMapExpansionController;

  bool gameLoaded = false;
};
