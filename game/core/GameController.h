#pragma once
// The game's registry and its life cycle. One shared instance holds every feature
// controller, and features reach one another through its fields. LoadGame assembles the
// game in one frame in a fixed order (later steps read fields that earlier ones set); once
// the launch camera has played, GameLoadingCompleted finishes the start and marks the game
// loaded. Afterwards the registry saves every feature on request and once every real second
// of play (so a killed process comes back as it was left), resets the farm after a
// wool-level upgrade or a prestige, backs the player's state up every 30 seconds, and tears
// the game down for a reload.
//
// Plain controllers are owned here (SharedRef); scene components are held weakly
// (SceneRef). Either kind throws MissingReferenceError naming the field when read empty.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/objects/Routine.h"
#include "game/core/CheckedRef.h"
#include "game/core/UserDataRecord.h"

class BoostsController;
class TouchCamera;
class cAdsManager;
class CurrencyController;
class DailyRewardController;
class DailyRewardMetaData;
class DeliveryPackageController;
class DogHouseController;
class DroneMetaData;
class EasterController;
class F2PController;
class GameMetaData;
class GameVersionController;
class GPSignInController;
class IAPTransactionController;
class InfoController;
class InterstitialController;
class IsoController;
class IsoExpansionScreenShotController;
class IsoMapExpansionController;
class IsoPositionController;
class Language;
class LevelProgressionController;
class LittleDragonCaveController;
class LiveOpsContoller;
class LocalNotificationController;
class MapNotificationsController;
class MapScreenShotController;
class MissionController;
class MissionMetaData;
class NewsController;
class NotificationController;
class OrbBankController;
class PermitShopController;
class PiggyBankController;
class PrestigeController;
class RandomPackController;
class SnowController;
class SpinWheelController;
class StarterPack;
class TapjoySurveyController;
class ThirdPartyController;
class TutorialController;
class VideoAdsController;
class ViewController;
class ViralityController;
struct GameState;

namespace engine {
class Transform;
}

class GameController {
 public:
  using UserState = std::map<std::string, std::string>;

  GameController();
  ~GameController();
  GameController(const GameController&) = delete;
  GameController& operator=(const GameController&) = delete;

  // The shared instance, made with every field empty on first use.
  static GameController& SharedInstance();
  // True while a shared instance exists (so teardown paths do not make a fresh one).
  static bool HasSharedInstance();

  // --- Life cycle -----------------------------------------------------------------------
  void LoadGame();
  // The initial game state, then the data tables; false when the tables were not loaded
  // (a broken cached copy was deleted, and the caller loads again with fresh receivers).
  bool loadGameData();
  void SetPrefIntToDouble();
  // Step 2 of the load: whether the first-run tutorial plays, from the stored flag, house
  // levels, sheep held and wool level.
  static bool DecideTutorialMode();
  void PlayCameraAnimation();
  void CameraAnimationCompleted();
  void GameLoadingCompleted();
  void GameLaunchedEvent();
  void HudAnimationCompleted();
  void SaveState();
  // The save made each real second of play (the world's routine calls it): SaveState, and
  // the pause stamp moved to now once the time away since the last pause or launch has been
  // counted, so a launch after a killed process counts only the time since the kill.
  // Nothing before the launch has completed.
  void SaveWhilePlaying();
  void ResetState(bool isPrestige);
  engine::Routine UpdateBackup();
  void BackupWithDelay();
  engine::Routine BackupAfterDelay();
  void BackupUserStateOnServer();
  // The cloud backup record: "UserState" holding the gathered entries as key=value pairs
  // joined by ";".
  UserState GetUserState();
  // The cloud restore, run by the back-end client before the game scene: when the user data
  // exist and hold "UserState", its pairs are written into the local keys (all of them, or
  // none when one does not read). Needs no feature controller.
  void SetServerState(const UserDataRecords* userData);
  void RestoreServerStateByReload();
  void BackupOnServerByReload();
  void ReloadGame();
  void ReloadGameForLanguage();
  // Tears the registry down for a reload: every hub event and live-ops channel loses its
  // subscribers, the notification and mission controllers unsubscribe, and the shared
  // instance is dropped, so the next SharedInstance is a new registry. The dropped instance
  // stays alive until the next Destroy, so the old game's objects, which go at the end of
  // the frame, do not hold a dangling registry.
  void Destroy();

  // --- Forwarders -----------------------------------------------------------------------
  void SpawnSheep(bool autoSpawning);
  void TutorialLastStep();
  void RestoreCamera();
  void TutorialCompleted();
  void EnableCameraTouch() { cameraTouchEnabled = true; }
  void DisableCameraTouch() { cameraTouchEnabled = false; }
  bool IsCameraTouchEnabled() const { return cameraTouchEnabled; }
  void EnableISOTouch() { isoTouchEnabled = true; }
  void DisableISOTouch() { isoTouchEnabled = false; }
  bool IsISOTouchEnabled() const { return isoTouchEnabled; }
  void PanCameraToPosition(float x, float y, float z, float fov);
  void MakeCameraFollowObject(engine::Transform* target, float fov);
  void StopCameraFollow();
  void SwitchToMinesIsoView();
  // The world camera's controller, or null when the scene has none.
  static TouchCamera* WorldTouchCamera();
  void SwitchToBaseBuildingIsoView(engine::Transform* target, float fov);
  bool IsTabPanelOpen();
  bool IsLargeTabPanelOpen();
  void ShowTabCloseButton();
  void HideTabCloseButton();
  void CloseTabPanel();
  bool IsEasterCardOpen();

  // --- Debug ----------------------------------------------------------------------------
  void DevButtonTriggered() { showDevLogs = !showDevLogs; }
  void DebugLog(const std::string& text) const;
  void CustomDebugLog(const std::string& text) const;
  UserState GetUserData();
  // Adds the entries of `from` whose keys `into` lacks: for a key two sources give, the
  // earlier source's value stays.
  static void MergeUserState(UserState& into, const UserState& from);
  std::string GetGameData();

  // --- Controllers, in declaration order of the registry --------------------------------
  SharedRef<IsoController> isoController{"GameController.isoController"};
  SharedRef<GameMetaData> gameMetaData{"GameController.gameMetaData"};
  SharedRef<DroneMetaData> droneMetaData{"GameController.droneMetaData"};
  SharedRef<MissionMetaData> missionMetaData{"GameController.missionMetaData"};
  SharedRef<DeliveryPackageController> deliveryPackageController{"GameController.deliveryPackageController"};
  SharedRef<NewsController> newsController{"GameController.newsController"};
  SharedRef<VideoAdsController> videoAdsController{"GameController.videoAdsController"};
  SharedRef<TapjoySurveyController> tapjoySurveyController{"GameController.tapjoySurveyController"};
  SharedRef<LocalNotificationController> localNotificationController{"GameController.localNotificationController"};
  SharedRef<InfoController> infoController{"GameController.infoController"};
  SceneRef<PermitShopController> permitShopController{"GameController.permitShopController"};
  SceneRef<DogHouseController> dogHouseController{"GameController.dogHouseController"};
  SceneRef<LittleDragonCaveController> littleDragonCaveController{"GameController.littleDragonCaveController"};
  SharedRef<LiveOpsContoller> liveOpsContoller{"GameController.liveOpsContoller"};
  SceneRef<EasterController> easterController{"GameController.easterController"};
  SceneRef<SpinWheelController> spinWheelController{"GameController.spinWheelController"};
  SceneRef<F2PController> f2Pcontroller{"GameController.f2Pcontroller"};
  SharedRef<StarterPack> starterPack{"GameController.starterPack"};
  SharedRef<RandomPackController> randomPack{"GameController.randomPack"};
  // The products' prices in US dollars.
  SharedRef<IAPTransactionController> transactionController{"GameController.transactionController"};
  SharedRef<DailyRewardMetaData> dailyRewardMetaData{"GameController.dailyRewardMetaData"};
  SharedRef<GameState> gameState{"GameController.gameState"};
  SceneRef<ViewController> viewController{"GameController.viewController"};
  SceneRef<CurrencyController> currencyController{"GameController.currencyController"};
  SharedRef<PiggyBankController> piggyBankController{"GameController.piggyBankController"};
  SharedRef<LevelProgressionController> levelProgressionController{"GameController.levelProgressionController"};
  SharedRef<PrestigeController> prestigeController{"GameController.prestigeController"};
  SceneRef<BoostsController> boostsController{"GameController.boostsController"};
  SharedRef<MissionController> missionController{"GameController.missionController"};
  SceneRef<DailyRewardController> dailyRewardController{"GameController.dailyRewardController"};
  SharedRef<IsoPositionController> isoPositionController{"GameController.isoPositionController"};
  SharedRef<NotificationController> notificationController{"GameController.notificationController"};
  CheckedRef<cAdsManager*> adsManager{"GameController.adsManager"};
  SharedRef<TutorialController> tutorialController{"GameController.tutorialController"};
  CheckedRef<Language*> language{"GameController.language"};
  SharedRef<GameVersionController> gameVersionController{"GameController.gameVersionController"};
  SceneRef<SnowController> snowController{"GameController.snowController"};
  SharedRef<ThirdPartyController> thirdPartyController{"GameController.thirdPartyController"};
  SharedRef<MapNotificationsController> mapNotificationsController{"GameController.mapNotificationsController"};
  SharedRef<MapScreenShotController> mapScreenShotController{"GameController.mapScreenShotController"};
  SharedRef<IsoExpansionScreenShotController> isoExpansionScreenShotController{
      "GameController.isoExpansionScreenShotController"};
  SceneRef<IsoMapExpansionController> isoMapExpansionController{"GameController.isoMapExpansionController"};
  SharedRef<OrbBankController> orbBankController{"GameController.orbBankController"};
  SharedRef<GPSignInController> gpSignInController{"GameController.gpSignInController"};
  SharedRef<InterstitialController> interstitialController{"GameController.interstitialController"};
  SceneRef<ViralityController> viralityController{"GameController.viralityController"};

  // --- State ----------------------------------------------------------------------------
  bool gameLoaded = false;
  bool IsTutorialMode = false;
  bool cameraTouchEnabled = false;
  bool isoTouchEnabled = false;
  bool showDevLogs = false;
  bool isCustomDebug = false;
  float timePassedBackup = 0.0f;

  // Benchmarks switch the save of each second off to measure what it costs; the game never
  // does.
  static inline bool saveWhilePlaying = true;

 private:
  void SetServerState(const std::map<std::string, std::string>& updatedState);
  // One pass of LoadGame; false when the data tables were not loaded and the pass must be
  // made again.
  bool LoadGamePass();
  // Undoes what an abandoned pass added: its components are switched off (ending their
  // subscriptions) and destroyed, its plain controllers released.
  void AbandonPass();
};
