/*
 * Holds the registry of the game's controllers and drives their life from load to teardown.
 * LoadGame builds them in a fixed order, at most twice, and leaves gameLoaded false; the launch
 * camera animation then ends in GameLoadingCompleted, which sets it and starts the timed work.
 * From then on the save functions write controller state to the local store, and the backup
 * functions gather it for the server. A reload goes through the scene switch, where Destroy
 * empties the event channels and retires the registry, so that the next access starts a new one.
 * Most forwarders assume a finished load and do not test their controllers.
 */
#include "game/core/GameController.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "engine/core/Log.h"
#include "engine/objects/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/SceneManager.h"
#include "engine/platform/Device.h"
#include "game/core/CurrencyController.h"
#include "game/core/DatabaseManager.h"
#include "game/core/EventManager.h"
#include "game/core/GameMetaData.h"
#include "game/core/GameState.h"
#include "game/core/GameStateloader.h"
#include "game/core/GameVersionController.h"
#include "game/core/IsoPositionController.h"
#include "game/core/MetaLoader.h"
#include "game/core/RoutineRunner.h"
#include "game/core/UserStateGatherer.h"
#include "game/core/UserStateRestore.h"
#include "game/core/Utility.h"
#include "game/farm/CameraEffectsController.h"
#include "game/farm/DeliveryPackageController.h"
#include "game/farm/DogHouseController.h"
#include "game/farm/DroneMetaData.h"
#include "game/farm/DroneIsoController.h"
#include "game/farm/FactoryController.h"
#include "game/farm/ForkLiftersController.h"
#include "game/farm/HouseIsoController.h"
#include "game/farm/IsoController.h"
#include "game/farm/IsoRef.h"
#include "game/farm/LittleDragonCaveController.h"
#include "game/farm/MapNotificationsController.h"
#include "game/farm/ShippingDepotController.h"
#include "game/farm/SiloApplicationController.h"
#include "game/farm/SiloIsoController.h"
#include "game/farm/SnowController.h"
#include "game/farm/TutorialController.h"
#include "game/offers/BoostsController.h"
#include "game/offers/DailyRewardController.h"
#include "game/offers/DailyRewardMetaData.h"
#include "game/offers/EasterController.h"
#include "game/offers/F2PController.h"
#include "game/offers/IAPTransactionController.h"
#include "game/offers/InterstitialController.h"
#include "game/offers/OrbBankController.h"
#include "game/offers/PermitShopController.h"
#include "game/offers/PiggyBankController.h"
#include "game/offers/RandomPackController.h"
#include "game/offers/SpinWheelController.h"
#include "game/offers/StarterPack.h"
#include "game/offers/TapjoySurveyController.h"
#include "game/offers/VideoAdsController.h"
#include "game/offers/cAdsManager.h"
#include "game/online/AnalyticsController.h"
#include "game/online/GPSignInController.h"
#include "game/online/IsoExpansionScreenShotController.h"
#include "game/online/IsoExpansionScreenShotEvents.h"
#include "game/online/LiveOpsContoller.h"
#include "game/online/MapScreenShotEvents.h"
#include "game/online/LocalNotificationController.h"
#include "game/online/MapScreenShotController.h"
#include "game/online/NewsController.h"
#include "game/online/ServerController.h"
#include "game/online/ThirdPartyController.h"
#include "game/online/ViralityController.h"
#include "game/progression/IsoMapExpansionController.h"
#include "game/progression/LevelProgressionController.h"
#include "game/progression/MissionController.h"
#include "game/progression/MissionEvents.h"
#include "game/progression/MissionMetaData.h"
#include "game/progression/PrestigeController.h"
#include "game/progression/ResearchController.h"
#include "game/progression/TrophyCabnetController.h"
#include "game/progression/TrophyCabnetEvents.h"
#include "game/ui/HudPanelViewController.h"
#include "game/ui/InfoController.h"
#include "game/ui/Language.h"
#include "game/ui/NotificationController.h"
#include "game/ui/SoundController.h"
#include "game/ui/TabViewController.h"
#include "game/ui/ViewController.h"

namespace {

struct Instances {
  // The live registry; empty before the first access and again after a teardown.
  std::unique_ptr<GameController> shared;
  // Keeps the last torn-down registry alive, because Destroy runs as a member of that very object
  // and callers further up the stack may still be inside it. It is freed when a later teardown
  // moves the next registry into this place.
  std::unique_ptr<GameController> dropped;
};

// A function-local static is built at first use, so code that runs during start-up can ask for the
// registry without depending on the initialisation order of other source files.
Instances& State() {
  static Instances instances;
  return instances;
}

// Switches a component off at once (its disable callback ends its subscriptions) and has
// the engine destroy it.
template <class T>
void Discard(SceneRef<T>& ref) {
  // With an empty reference only the reset below runs, which lets AbandonPass list components that
  // the stopped pass never reached.
  if (T* c = ref.Get()) {
    c->SetEnabled(false);
    engine::Engine::Instance().Destroy(c);
  }
  ref = nullptr;
}

// The game facts the analytics attach to their user data, read from the running game.
AnalyticsUserFacts CurrentUserFacts() {
  AnalyticsUserFacts facts;
  // SharedInstance would create an empty registry as a side effect, so a query for facts between
  // teardown and the next load has to test first. In that gap the default facts are returned.
  if (!GameController::HasSharedInstance()) return facts;
  GameController& gc = GameController::SharedInstance();
  if (gc.levelProgressionController) facts.woolLevel = gc.levelProgressionController->woolLevel;
  // The world's components appear only during the load, so each level is read only if its
  // controller is present, and otherwise keeps its default.
  if (IsoController* world = gc.isoController.Get()) {
    if (world->researchController) facts.researchLevel = world->researchController->GetBuildingLevel();
    if (world->shippingDepotController) facts.transportLevel = world->shippingDepotController->GetBuildingLevel();
    if (world->houseIsoController) facts.sheepCount = world->houseIsoController->GetTotalUtilization();
  }
  facts.activatedUser = Utility::GetActivatedUser();
  return facts;
}


}  // namespace

GameController::GameController() = default;
GameController::~GameController() = default;

// Creates the registry on demand but loads nothing: until LoadGame has run, the controller fields
// are empty. Code that must not bring a registry into being asks HasSharedInstance first.
GameController& GameController::SharedInstance() {
  auto& state = State();
  if (!state.shared) state.shared = std::make_unique<GameController>();
  return *state.shared;
}

bool GameController::HasSharedInstance() { return State().shared != nullptr; }

// --- Load -----------------------------------------------------------------------------------

void GameController::LoadGame() {
  // A cached table copy that deciphers but does not parse is deleted by the loader, which
  // then reports false; the second pass reads the built-in tables. A second false would
  // mean the loader could not get rid of the copy, and the load stops rather than loop.
  if (LoadGamePass()) return;
  // The first pass has already added components to the world root. Without this clean-up the
  // second pass would add them again, leaving two of each on the same object.
  AbandonPass();
  if (LoadGamePass()) return;
  throw MetaDataError(std::string("the data tables (\"") + MetaLoader::kResourceName +
                      "\" and the cached \"" + MetaLoader::kCachedFileName + "\") did not load twice");
}

// Decides from the store alone, before any controller exists. A fresh store has no completed flag,
// wool level 1, one house and 0 sheep, so the tutorial runs. Two built houses, a higher wool level
// or 100 sheep or more end it even when the flag was never stored.
bool GameController::DecideTutorialMode() {
  bool tutorial = !DatabaseManager::ReadBool("ClickerTutorialCompletedKey", false);
  const int woolLevel = DatabaseManager::ReadInt("WoolLevel", 1);
  int builtHouses = 0;
  // House 1 counts as built when its key is missing, since a new farm starts with it; the other
  // three default to unbuilt. A fresh store therefore gives a count of 1, which does not exceed
  // the limit below.
  for (int house = 1; house <= 4; ++house)
    if (DatabaseManager::ReadInt("HouseLevelKey" + std::to_string(house), house == 1 ? 1 : 0) > 0) ++builtHouses;
  if (builtHouses > 1) return false;
  if (!tutorial) return false;
  double held = 0;
  // Adds up the sheep of the four houses, so stored values of 60 and 45 make 105 and rule the
  // tutorial out.
  for (int house = 1; house <= 4; ++house) held += DatabaseManager::ReadDouble("HouseUtilizationKey" + std::to_string(house), 0);
  return held < 100 && woolLevel == 1;
}

// Builds the game in numbered steps whose order is part of the contract, since later steps read
// what earlier ones created. False comes only from the data tables in step 9; other failures leave
// as exceptions. The tables are read before the world is created, so a failed pass has little to
// undo.
bool GameController::LoadGamePass() {
  // 1. Old keys to their double-valued successors.
  SetPrefIntToDouble();
  // While this is false SaveState returns at once, so a pause during the load cannot overwrite
  // stored progress with values from half-built controllers.
  gameLoaded = false;

  // 2. Tutorial mode.
  IsTutorialMode = DecideTutorialMode();

  // 3. Dialogs, version check, language.
  infoController = std::make_shared<InfoController>();
  infoController->Initialize();
  gameVersionController = std::make_shared<GameVersionController>();
  language = Language::Instance();

  // 4. Plain controllers.
  gameState = std::make_shared<GameState>();
  gameMetaData = std::make_shared<GameMetaData>();
  missionMetaData = std::make_shared<MissionMetaData>();
  droneMetaData = std::make_shared<DroneMetaData>();
  dailyRewardMetaData = std::make_shared<DailyRewardMetaData>();
  videoAdsController = std::make_shared<VideoAdsController>();
  tapjoySurveyController = std::make_shared<TapjoySurveyController>();
  deliveryPackageController = std::make_shared<DeliveryPackageController>();
  newsController = std::make_shared<NewsController>();
  isoPositionController = std::make_shared<IsoPositionController>();
  // Steps 5 to 8 reach the scene's objects through this controller's isoRef, so it has to exist
  // before them, although the world itself is created only in step 10.
  isoController = std::make_shared<IsoController>();
  mapNotificationsController = std::make_shared<MapNotificationsController>();
  piggyBankController = std::make_shared<PiggyBankController>();
  liveOpsContoller = std::make_shared<LiveOpsContoller>();
  starterPack = std::make_shared<StarterPack>();
  randomPack = std::make_shared<RandomPackController>();
  gpSignInController = std::make_shared<GPSignInController>();
  mapScreenShotController = std::make_shared<MapScreenShotController>();
  isoExpansionScreenShotController = std::make_shared<IsoExpansionScreenShotController>();
  orbBankController = std::make_shared<OrbBankController>();
  transactionController = std::make_shared<IAPTransactionController>();
  // The back end's catalogue may have come during the loading scene, before this registry.
  ServerController::SharedInstance().HandOnCatalogue(*transactionController);

  // 5. Scene-placed controllers.
  IsoRef& isoRef = *isoController->isoRef;
  // Taken through `*`, so an empty reference stops the load naming the IsoRef field.
  permitShopController = &*isoRef.permitShopController;
  dogHouseController = &*isoRef.dogHouseController;
  littleDragonCaveController = &*isoRef.littleDragonCaveController;
  isoController->forkLiftersController = &*isoRef.forkLiftersController;

  // 6. Components on the world root.
  spinWheelController = AddComponentTo<SpinWheelController>(isoRef.world);
  f2Pcontroller = AddComponentTo<F2PController>(isoRef.world);
  currencyController = AddComponentTo<CurrencyController>(isoRef.world);
  easterController = AddComponentTo<EasterController>(isoRef.world);

  // 7. Prestige, then the first initialisations.
  prestigeController = std::make_shared<PrestigeController>();
  permitShopController->Initialize();
  dogHouseController->Initialize();
  littleDragonCaveController->Initialize();
  spinWheelController->Initialize();
  mapScreenShotController->Initialize();
  isoExpansionScreenShotController->Initialize();

  // 8. The island.
  isoMapExpansionController = &*isoRef.isoMapExpansionController;

  // 9. Game state and data tables.
  if (!loadGameData()) return false;

  // 10. The world and what reads it.
  dogHouseController->CallDragonOutFromDen();
  isoController->CreateWorld();
  levelProgressionController = std::make_shared<LevelProgressionController>();
  currencyController->Create();
  snowController = &*isoRef.snowController;
  adsManager = &cAdsManager::Instance();
  adsManager->Initialize();
  localNotificationController = std::make_shared<LocalNotificationController>();
  missionController = std::make_shared<MissionController>();
  // Hands over a plain function that looks the registry up when called. It holds no pointer to
  // this object and so may still be called after a teardown.
  AnalyticsController::SetUserFactsSource(CurrentUserFacts);

  // 11. Birds, daily gift, virality, boosts.
  isoController->CreateDrones();
  dailyRewardController = AddComponentTo<DailyRewardController>(isoRef.boosts);
  viralityController = AddComponentTo<ViralityController>(isoRef.world);
  boostsController = AddComponentTo<BoostsController>(isoRef.boosts);
  boostsController->Create();

  // 12. Outside services and timed offers.
  thirdPartyController = std::make_shared<ThirdPartyController>();
  thirdPartyController->Create();
  deliveryPackageController->CreatePackage();
  newsController->CreateNewsPackage();
  videoAdsController->CreateAds();
  tapjoySurveyController->CreateTapjoySurvey();
  easterController->Initialize();

  // 13. View stack, HUD, tutorial.
  viewController = engine::Engine::Instance().FindObjectOfType<ViewController>(true);
  viewController->Initialize();
  viewController->hudPanelViewController->Initialize();
  tutorialController = std::make_shared<TutorialController>();
  viewController->hudPanelViewController->HideHUDBeforeLaunch();

  // 14. Missions, bubbles, island, boosts, prestige, banks, packs, post-world, virality.
  missionController->Initialize();
  // Needs the view stack of step 13 for its view, and has to come after the missions have been
  // initialised, as the completions they held back are raised right after it.
  notificationController = std::make_shared<NotificationController>(viewController->notificationViewController);
  // Missions completed while the chain loaded waited for the bubbles, which exist now.
  missionController->RaiseHeldCompletions();
  isoMapExpansionController->Initialize();
  boostsController->LoadBoosts();
  prestigeController->Create();
  snowController->Initialize();
  f2Pcontroller->Initialize();
  piggyBankController->Initialize();
  orbBankController->Initialize();
  starterPack->Initialize();
  randomPack->Initialize();
  isoController->CreatePostWorld();
  viralityController->Initialize();

  // 15. Music.
  SoundController::PlayBGMusic();

  // 16. The launch camera.
  CameraEffectsController* effects = CameraEffectsController::Instance();
  // Stops the load here because the launch depends on this object: its animation's callback leads
  // to GameLoadingCompleted, and without that call gameLoaded would stay false and nothing would
  // be saved.
  if (!effects) throw MissingReferenceError("the scene's CameraEffectsController");
  effects->SetLaunchAnimation();

  // 17. Interstitials.
  interstitialController = std::make_shared<InterstitialController>();

  // 18. A stored live-ops offer, with every listener subscribed and the view stack present.
  liveOpsContoller->Initialize();
  // True means the registry is complete, not that play has begun; gameLoaded turns true later,
  // when the camera animation has ended.
  return true;
}

// Returns the registry to a state from which LoadGamePass can start over. Components live on scene
// objects and would outlast their references, so they are destroyed explicitly, while plain
// controllers go when their pointers are dropped.
void GameController::AbandonPass() {
  // The pass stopped at its table load (step 9), so the components it added are those of
  // step 6; anything later is cleared as well in case the order ever changes.
  Discard(spinWheelController);
  Discard(f2Pcontroller);
  Discard(currencyController);
  Discard(easterController);
  Discard(dailyRewardController);
  Discard(viralityController);
  Discard(boostsController);
  // These references are fields of the world controller, so they must be dealt with before that
  // controller is dropped further down; afterwards there would be no way to reach the components.
  if (isoController) {
    Discard(isoController->researchController);
    Discard(isoController->houseIsoController);
    Discard(isoController->factoryController);
    Discard(isoController->shippingDepotController);
    Discard(isoController->droneIsoController);
  }
  // Plain controllers go with their subscriptions; scene-placed ones stay and are taken
  // and initialised again by the next pass.
  if (notificationController) notificationController->UnRegisterEvents();
  // Unregistered while the object still exists, so that none of its handlers stays subscribed
  // after the pointer is dropped.
  if (missionController) missionController->UnRegisterEvents();
  infoController = nullptr;
  gameVersionController = nullptr;
  gameState = nullptr;
  gameMetaData = nullptr;
  missionMetaData = nullptr;
  droneMetaData = nullptr;
  dailyRewardMetaData = nullptr;
  videoAdsController = nullptr;
  tapjoySurveyController = nullptr;
  deliveryPackageController = nullptr;
  newsController = nullptr;
  isoPositionController = nullptr;
  isoController = nullptr;
  mapNotificationsController = nullptr;
  piggyBankController = nullptr;
  liveOpsContoller = nullptr;
  starterPack = nullptr;
  randomPack = nullptr;
  gpSignInController = nullptr;
  mapScreenShotController = nullptr;
  isoExpansionScreenShotController = nullptr;
  orbBankController = nullptr;
  transactionController = nullptr;
  prestigeController = nullptr;
  levelProgressionController = nullptr;
  localNotificationController = nullptr;
  missionController = nullptr;
  thirdPartyController = nullptr;
  tutorialController = nullptr;
  notificationController = nullptr;
  interstitialController = nullptr;
}

// Sets the default game state before the tables are read and passes the loader's verdict on. False
// makes the pass stop, and LoadGame then cleans up and tries once more.
bool GameController::loadGameData() {
  GameStateloader::LoadDefaultGameState();
  return MetaLoader::LoadData(false);
}

// Moves values from old keys to new ones ending in "New", before any controller is built that
// could read them. A stored TotalSpiritWools of 12 becomes TotalSpiritWoolsNew holding the double
// 12. The old key is removed in the same step, so later loads, and a second pass of this one, find
// nothing to move and leave the new value as play has changed it.
void GameController::SetPrefIntToDouble() {
  if (DatabaseManager::HasKey("TotalSpiritWools")) {
    const int value = DatabaseManager::ReadInt("TotalSpiritWools", 0);
    DatabaseManager::RemoveKey("TotalSpiritWools");
    DatabaseManager::SetDouble("TotalSpiritWoolsNew", value);
  }
  // Golden wool and biscuits were kept as numbers that need not be whole.
  for (const char* key : {"GoldenWool", "GoldenBiscuit"}) {
    // Without this test a missing old key would read as 0 and overwrite the balance already kept
    // under the new key.
    if (!DatabaseManager::HasKey(key)) continue;
    const double value = DatabaseManager::ReadDouble(key, 0);
    DatabaseManager::RemoveKey(key);
    DatabaseManager::SetDouble(std::string(key) + "New", value);
  }
}

void GameController::PlayCameraAnimation() {
  CameraEffectsController* effects = CameraEffectsController::Instance();
  if (!effects) throw MissingReferenceError("the scene's CameraEffectsController");
  // The callback captures nothing and asks for the registry when the animation ends, so it does
  // not hold a pointer to this object in the meantime.
  effects->PlayLaunchAnimation([] { GameController::SharedInstance().CameraAnimationCompleted(); });
}

void GameController::CameraAnimationCompleted() { GameLoadingCompleted(); }

// Second half of the start, reached when the launch camera animation ends. It opens the game for
// saving, shows an update dialog if one is due, brings in the HUD and starts the tutorial, the
// notifications and the backup timer.
void GameController::GameLoadingCompleted() {
  viewController->InitializeNewHud();
  // From here on SaveState and SaveWhilePlaying take effect.
  gameLoaded = true;
  easterController->LoadEaster();
  spinWheelController->LoadData();

  const GameUpdateStatus status = gameVersionController->GetUpdateStatus();
  if (status == GameUpdateStatus::Latest || gameVersionController->isDialogShown) {
    isoController->EnableSilos();
  } else {
    gameVersionController->ShowUpdateDialog(status);
    // Pauses must still save while the dialog is up: the handler is added switched off,
    // and closing the dialog switches it on.
    isoController->EnableSilos();
    isoController->DisableSilos();
  }

  viewController->hudPanelViewController->AnimateHUDonLaunch();
  tutorialController->StartTutorial();
  localNotificationController->RegisterNotifications();
  GameLaunchedEvent();
  isoController->isoRef->routineRunner->StartCoroutine(UpdateBackup());
  // Signs in without being asked only if the stored permission flag is true; a missing or
  // unreadable flag counts as no permission.
  if (DatabaseManager::ReadBool(gpSignInController->GpSignInPermissionStatus, false)) thirdPartyController->SignInUser();
  thirdPartyController->CreateFBServices();
}

void GameController::GameLaunchedEvent() {
  if (!Utility::GetActivatedUser()) AnalyticsController::SendFarmLoadedAnalytics();
  AnalyticsController::GameLaunched();
  AnalyticsController::SendInternetStatusAnalytics(engine::Device::Current().IsInternetReachable());
}

void GameController::HudAnimationCompleted() { interstitialController->LoadData(); }

// --- Save, reset, backup --------------------------------------------------------------------

namespace {
// Tells SaveState to leave out the island. Only SaveWhilePlaying raises it, just around its own
// call, so a direct call of SaveState stores the island as well.
bool islandFlagsSkipped = false;
}  // namespace

void GameController::SaveState() {
  // The controllers below are used without null tests, which this flag makes possible: it turns
  // true only after a complete load, and Destroy clears it before the registry is retired.
  if (!gameLoaded) return;
  isoController->SaveState();
  currencyController->SaveState();
  boostsController->SaveState();
  missionController->SaveState();
  videoAdsController->SaveStates();
  notificationController->SaveState();
  spinWheelController->SaveState();
  if (!islandFlagsSkipped) isoMapExpansionController->SaveState();
  viralityController->SaveState();
  DatabaseManager::Save();
}

// A save in the middle of play, allowed only after the load and while saveWhilePlaying is on. It
// differs from the save at a pause in two ways: it moves the pause stamp itself, under the
// condition below, and leaves the island out.
void GameController::SaveWhilePlaying() {
  if (!gameLoaded || !saveWhilePlaying) return;
  // Until the silos have counted the time away of the last pause (or of the launch), the
  // stored stamp still measures it; moving it sooner would lose that payout.
  const SiloApplicationController* silos = isoController ? isoController->siloApplicationController.Get() : nullptr;
  // Once the time away has been counted, moving the stamp forward means that a game ended without
  // a pause measures its absence from this save and not from an older one.
  if (silos && silos->TimeAwayCounted()) SiloIsoController::StampPauseTime();
  // The island's flags are stored at the pause only (the load derives them again).
  islandFlagsSkipped = true;
  SaveState();
  islandFlagsSkipped = false;
}

// Resets the features that start over at a new level or a prestige; isPrestige reaches the world
// and the upgrade animation, which treat the two cases themselves. There is no test of gameLoaded,
// so callers have to wait for a finished load.
void GameController::ResetState(bool isPrestige) {
  notificationController->ResetState();
  videoAdsController->ResetState();
  dogHouseController->ResetState();
  isoController->ResetState(isPrestige);
  DatabaseManager::SetInt(gpSignInController->GpSignInNotificationShownLevelKey, 0);
  viewController->PlayLevelUpgradeAnimation(isPrestige);
  viewController->ResetState();
  viralityController->ResetState();
  DatabaseManager::Save();
}

// Counts in steps of one second and tries a backup when the count reaches 30. The count is a field
// that BackupUserStateOnServer sets back to 0, so a backup from elsewhere postpones the timed one:
// if one is made at 20, the next timed attempt comes 30 steps later, not 10.
engine::Routine GameController::UpdateBackup() {
  co_await engine::WaitForSeconds(1.0);
  for (;;) {
    timePassedBackup += 1.0f;
    if (timePassedBackup >= 30.0f) BackupUserStateOnServer();
    co_await engine::WaitForSeconds(1.0);
  }
}

// Starts the wait on the world's routine runner and returns at once; the state is gathered after
// the second has passed, so changes made in the meantime are included.
void GameController::BackupWithDelay() { isoController->isoRef->routineRunner->StartCoroutine(BackupAfterDelay()); }

engine::Routine GameController::BackupAfterDelay() {
  co_await engine::WaitForSeconds(1.0);
  BackupUserStateOnServer();
}

void GameController::BackupUserStateOnServer() {
  // Reset before the readiness test, so an attempt that finds the service not ready also waits a
  // full 30 steps for the next try and does not repeat each second.
  timePassedBackup = 0.0f;
  if (!thirdPartyController || !thirdPartyController->ReadyForBackup()) return;
  AnalyticsController::SendBackupUserEvent("Google Plus");
  ServerController::SharedInstance().BackupUserState();
}

// Collects the record for the server, with each part labelled by its contributor. Controllers that
// do not exist are passed over, which allows a call before the load has finished. GetUserData
// below is a separate, simpler merge with a different set of sources, so a new controller may have
// to be added to both.
GameController::UserState GameController::GetUserState() {
  using C = UserStateGatherer::Contributor;
  UserStateGatherer gatherer;
  if (auto* c = levelProgressionController.Get()) gatherer.Fill(C::LevelProgression, [c] { return c->GetUserState(); });
  if (auto* c = piggyBankController.Get()) gatherer.Fill(C::PiggyBank, [c] { return c->GetUserState(); });
  if (auto* c = currencyController.Get()) gatherer.Fill(C::Currencies, [c] { return c->GetUserState(); });
  if (auto* c = prestigeController.Get()) gatherer.Fill(C::Prestige, [c] { return c->GetUserState(); });
  if (auto* c = missionController.Get()) gatherer.Fill(C::Missions, [c] { return c->GetUserState(); });
  if (auto* c = isoController.Get()) gatherer.Fill(C::World, [c] { return c->GetUserState(); });
  if (auto* c = dogHouseController.Get()) gatherer.Fill(C::DogHouse, [c] { return c->GetUserState(); });
  if (auto* c = permitShopController.Get()) gatherer.Fill(C::PermitShop, [c] { return c->GetUserState(); });
  // The cabinet hangs off the world controller and not off this registry, so the world has to be
  // tested before it.
  if (auto* w = isoController.Get())
    if (auto* c = w->trophyCabnet.Get()) gatherer.Fill(C::TrophyCabinet, [c] { return c->GetUserState(); });
  if (auto* c = orbBankController.Get()) gatherer.Fill(C::OrbBank, [c] { return c->GetUserState(); });
  if (auto* c = isoMapExpansionController.Get()) gatherer.Fill(C::Island, [c] { return c->GetUserState(); });
  if (auto* c = viralityController.Get()) gatherer.Fill(C::Virality, [c] { return c->GetUserState(); });
  return gatherer.BackupRecord();
}

// Takes the server's records and looks for the one entry that holds the game state. No records or
// no such entry means there is nothing to restore, and the local state stays as it is.
void GameController::SetServerState(const UserDataRecords* userData) {
  if (!userData) return;
  const auto entry = userData->find(UserStateGatherer::kUserStateEntry);
  if (entry == userData->end()) return;
  std::map<std::string, std::string> decoded;
  try {
    // The whole text is decoded into a separate map before anything is restored. If decoding fails
    // halfway, the catch leaves without having touched the store, so progress is never a mixture
    // of local and cloud values because of a damaged text.
    for (auto& [key, value] : Utility::CustomStringtoDictionary(entry->second.Value)) decoded.emplace(key, value);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("The cloud user state was not restored, nothing was written: ") + e.what());
    return;
  }
  SetServerState(decoded);
}

void GameController::SetServerState(const std::map<std::string, std::string>& updatedState) {
  UserStateRestore::Restore(updatedState);
}

// The choice is written to the store because this registry is torn down by the reload and could
// not carry it across. The opposite flag is cleared first, so that the two are not both true;
// BackupOnServerByReload does the same with the roles exchanged.
void GameController::RestoreServerStateByReload() {
  DatabaseManager::SetBool("BackupUserState", false);
  DatabaseManager::SetBool("RestoreUserState", true);
  ReloadGame();
}

void GameController::BackupOnServerByReload() {
  DatabaseManager::SetBool("RestoreUserState", false);
  DatabaseManager::SetBool("BackupUserState", true);
  ReloadGame();
}

void GameController::ReloadGame() {
  // The teardown runs in the frame's scene-switch step, after this frame's work, so no
  // feature of this frame reads a registry that is already gone.
  engine::SceneManager::LoadScene(0, [] {
    // Looks the registry up at the moment of the switch and captures no pointer. The test keeps
    // SharedInstance from creating a registry only to destroy it.
    if (HasSharedInstance()) SharedInstance().Destroy();
  });
}

// The save and the backup read the live controllers, so both come before the reload is requested.
void GameController::ReloadGameForLanguage() {
  SaveState();
  BackupUserStateOnServer();
  ReloadGame();
}

// Ends this registry: the channels are emptied first, so nothing raised during the rest of the
// teardown reaches a handler of the old game. The controllers not dropped here stay until the
// object itself is freed.
void GameController::Destroy() {
  EventManager::ResetAllEvents();
  // The feature channels outlive scenes like the hub, so they empty with it.
  LiveOpsContoller::ResetAllChannels();
  ResearchController::ResetAllChannels();
  MissionEvents::ResetAllChannels();
  MapScreenShotEvents::ResetAllChannels();
  IsoExpansionScreenShotEvents::ResetAllChannels();
  TrophyCabnetEvents::ResetAllChannels();
  if (notificationController) notificationController->UnRegisterEvents();
  notificationController = nullptr;
  if (missionController) missionController->UnRegisterEvents();
  missionController = nullptr;
  gameLoaded = false;
  ServerController::Destroy();
  auto& state = State();
  // Moved and not reset, since a reset would delete the object whose member is still running.
  // Afterwards HasSharedInstance is false and the next SharedInstance makes a new registry. An
  // instance that is not the shared one leaves the holder alone.
  if (state.shared.get() == this) state.dropped = std::move(state.shared);
}

// --- Forwarders -----------------------------------------------------------------------------

void GameController::SpawnSheep(bool autoSpawning) { isoController->factoryController->SpawnSheep(autoSpawning); }

void GameController::TutorialLastStep() {
  viewController->hudPanelViewController->easterViewController.SetEasterEggButton(true);
  // Has to be cleared before RestoreCamera, which returns without doing anything in tutorial mode.
  IsTutorialMode = false;
  // Stored at once, so DecideTutorialMode skips the tutorial on the next load even if the farm is
  // still at level 1.
  DatabaseManager::SetBool("ClickerTutorialCompletedKey", true);
  RestoreCamera();
}

void GameController::RestoreCamera() {
  if (IsTutorialMode) return;
  if (TouchCamera* camera = WorldTouchCamera()) camera->RestoreCamera();
}

void GameController::TutorialCompleted() {
  cameraTouchEnabled = true;
  isoTouchEnabled = true;
}

// A scene without the world camera (a test of the UI alone) leaves the camera calls unanswered.
TouchCamera* GameController::WorldTouchCamera() {
  // Null stands both for a scene without the effects controller and for one whose Touch gives no
  // camera, so callers need a single test.
  CameraEffectsController* effects = CameraEffectsController::Instance();
  return effects ? effects->Touch() : nullptr;
}

void GameController::PanCameraToPosition(float x, float y, float z, float fov) {
  if (TouchCamera* camera = WorldTouchCamera()) camera->PanToPosition({x, y, z}, fov);
}
void GameController::MakeCameraFollowObject(engine::Transform* target, float fov) {
  if (TouchCamera* camera = WorldTouchCamera()) camera->FollowObject(target, fov);
}
void GameController::StopCameraFollow() {
  if (TouchCamera* camera = WorldTouchCamera()) camera->StopFollowing();
}
void GameController::SwitchToMinesIsoView() {
  if (TouchCamera* camera = WorldTouchCamera()) camera->SwitchIsoCameraView(CameraIsoView::MineView);
}
void GameController::SwitchToBaseBuildingIsoView(engine::Transform* target, float fov) {
  if (TouchCamera* camera = WorldTouchCamera()) camera->PanCameraToBaseBuilding(target, fov);
}

// This and the other tab panel calls use the view controller untested, unlike the camera calls
// above, so they may run only after step 13 of the load.
bool GameController::IsTabPanelOpen() { return viewController->tabViewController->IsTabPanelOpen(); }
bool GameController::IsLargeTabPanelOpen() { return viewController->tabViewController->IsLargeTabPanelOpen(); }
void GameController::ShowTabCloseButton() { viewController->tabViewController->ShowCloseButton(); }
void GameController::HideTabCloseButton() { viewController->tabViewController->HideCloseButton(); }
void GameController::CloseTabPanel() { viewController->tabViewController->CloseTab(); }
bool GameController::IsEasterCardOpen() { return easterController->IsEasterCardOpen(); }

// --- Debug ----------------------------------------------------------------------------------

void GameController::DebugLog(const std::string& text) const {
  if (showDevLogs) engine::Log::Info(text);
}

void GameController::CustomDebugLog(const std::string& text) const {
  if (isCustomDebug) engine::Log::Info(text);
}

// Merges the sources in the order written. Since MergeUserState keeps a key that is already
// present, moving a line changes the result if two sources share a key.
GameController::UserState GameController::GetUserData() {
  UserState data;
  if (levelProgressionController) MergeUserState(data, levelProgressionController->GetUserState());
  if (piggyBankController) MergeUserState(data, piggyBankController->GetUserState());
  if (currencyController) MergeUserState(data, currencyController->GetUserState());
  if (prestigeController) MergeUserState(data, prestigeController->GetUserState());
  if (missionController) MergeUserState(data, missionController->GetUserState());
  if (isoController) MergeUserState(data, isoController->GetUserState());
  if (dogHouseController) MergeUserState(data, dogHouseController->GetUserState());
  if (permitShopController) MergeUserState(data, permitShopController->GetUserState());
  if (videoAdsController) MergeUserState(data, videoAdsController->GetUserState());
  return data;
}

void GameController::MergeUserState(UserState& into, const UserState& from) {
  for (const auto& [key, value] : from) into.emplace(key, value);  // the earlier source wins
}

// Builds one line of readable text from the merged state, with entries such as "a : 5,b : 7", and
// leaves out those that are blank or zero.
std::string GameController::GetGameData() {
  std::string out;
  for (const auto& [key, value] : GetUserData()) {
    // A copy without white space, used only for the test below; the text printed is the value as
    // it came.
    std::string compact;
    // The cast is needed because isspace is undefined for negative values, which a plain char can
    // hold for bytes outside ASCII.
    for (char c : value)
      if (!std::isspace(static_cast<unsigned char>(c))) compact += c;
    // Compares text and not numbers: " 0 " is left out, while "0.0" stays in.
    if (compact.empty() || compact == "0") continue;
    if (!out.empty()) out += ",";
    out += key + " : " + value;
  }
  return out;
}
