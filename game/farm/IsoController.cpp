/*
 * Builds the farm's controllers on the scene's world objects and passes farm-wide calls on to
 * them. The constructor must find the IsoRef first, since the building steps take their scene
 * objects from it. CreateWorld runs most steps in one go; the trophy cabinet, drones and vehicles
 * have their own entry points, and ResetState needs the first two of these built as well. Some
 * controllers are added as components, some already stand in the scene and are only initialised,
 * and the silo and trophy cabinet ones are plain shared objects held here.
 */
#include "game/farm/IsoController.h"

#include "engine/objects/GameObject.h"
#include "game/core/CurrencyController.h"
#include "game/core/DatabaseManager.h"
#include "game/core/GameController.h"
#include "game/core/RoutineRunner.h"
#include "game/farm/CartController.h"
#include "game/farm/DroneIsoController.h"
#include "game/farm/FactoryController.h"
#include "game/farm/ForkLiftersController.h"
#include "game/farm/HouseIsoController.h"
#include "game/farm/IsoRef.h"
#include "game/farm/ShippingDepotController.h"
#include "game/farm/SiloApplicationController.h"
#include "game/farm/SiloIsoController.h"
#include "game/farm/SiloIsoRef.h"
#include "game/farm/TrainController.h"
#include "game/farm/TutorialVehicleMovementController.h"
#include "game/farm/VehicleMovementController.h"
#include "game/offers/EasterIsoController.h"
#include "game/progression/LevelProgressionController.h"
#include "game/progression/ResearchController.h"
#include "game/progression/TrophyCabnetController.h"

IsoController::IsoController() {
  engine::GameObject* world = engine::GameObject::FindWithTag("World");
  if (!world) throw MissingReferenceError("the scene object tagged \"World\"");
  isoRef = world->GetComponent<IsoRef>();
  if (!isoRef) throw MissingReferenceError("the IsoRef of the scene object tagged \"World\"");
}

IsoController::~IsoController() = default;

// LoadResearches comes first because it makes the researchController that the next line uses.
// SaveWorldState comes last, so the repeating save starts only when the steps above have run.
void IsoController::CreateWorld() {
  LoadResearches();
  researchController->CreateResearchCenter();
  CreateHouses();
  CreateFactory();
  CreateShippingDepot();
  CreateTrain();
  CreateSilos();
  CreateCart();
  UpdateEasterProps();
  SaveWorldState();
}

void IsoController::LoadResearches() {
  researchController = AddComponentTo<ResearchController>(isoRef->researchCenter);
  researchController->LoadResearches();
}

void IsoController::CreateHouses() {
  houseIsoController = AddComponentTo<HouseIsoController>(isoRef->houses);
  houseIsoController->CreateHouses();
}

void IsoController::CreateFactory() {
  factoryController = AddComponentTo<FactoryController>(isoRef->cloningFactory);
  factoryController->Create(false);
}

void IsoController::CreateShippingDepot() {
  shippingDepotController = AddComponentTo<ShippingDepotController>(isoRef->shippingDepot);
  shippingDepotController->CreateVehicles();
}

void IsoController::CreateTrain() {
  // Dereferencing before taking the address makes an empty scene reference throw here, naming the
  // field, instead of leaving a null pointer in trainController. CreateCart, CreateVehicles and
  // SaveWorldState use the same form.
  trainController = &*isoRef->trainController;
  trainController->Initialize();
}

void IsoController::CreateSilos() {
  isoRef->siloIsoRef->Initialize();
  siloIsoController = std::make_shared<SiloIsoController>();
  siloIsoController->CreateSilos();
}

void IsoController::CreateCart() {
  cartController = &*isoRef->cartController;
  cartController->Initialize();
}

void IsoController::UpdateEasterProps() { isoRef->easterIsoController->UpdateIsoView(); }

void IsoController::CreatePostWorld() { CreateTrophyCabnet(); }

void IsoController::CreateTrophyCabnet() {
  trophyCabnet = std::make_shared<TrophyCabnetController>();
  trophyCabnet->InitializeTrophyCabnet();
}

void IsoController::CreateDrones() { CreateDrone(); }

void IsoController::CreateDrone() {
  droneIsoController = AddComponentTo<DroneIsoController>(isoRef->droneContainer);
  droneIsoController->CreateDrones();
}

void IsoController::EnableSilos() {
  // The component is added once and afterwards only switched by its flag, so a repeated call does
  // not add a second one. DisableSilos before the first call does nothing.
  if (!siloApplicationController) {
    siloApplicationController = AddComponentTo<SiloApplicationController>(isoRef->silos);
  } else {
    siloApplicationController->silosEnabled = true;
  }
}

void IsoController::DisableSilos() {
  if (siloApplicationController) siloApplicationController->silosEnabled = false;
}

void IsoController::SaveState() { houseIsoController->SaveState(); }

// Needs the whole farm built: droneIsoController and trophyCabnet come from CreateDrones and
// CreatePostWorld, not from CreateWorld, and no pointer is tested here.
void IsoController::ResetState(bool isPrestige) {
  researchController->ResetState();
  houseIsoController->ResetState();
  shippingDepotController->ResetState();
  siloIsoController->ResetState();
  trainController->Reset();
  droneIsoController->Reset();
  factoryController->Reset();
  trophyCabnet->InitializeTrophyCabnetData();
  cartController->Reset();
  GameController& gc = GameController::SharedInstance();
  gc.levelProgressionController->ResetState(isPrestige);
  gc.currencyController->ResetState(isPrestige);
  // Saved after the resets, so one save stores the farm, level and currency in their reset state
  // together.
  DatabaseManager::Save();
}

// Each part is tested, unlike in ResetState, so a backup taken before some controllers exist holds
// just the parts present.
IsoController::UserState IsoController::GetUserState() {
  UserState state;
  if (houseIsoController) GameController::MergeUserState(state, houseIsoController->GetUserState());
  if (siloIsoController) GameController::MergeUserState(state, siloIsoController->GetUserState());
  if (shippingDepotController) GameController::MergeUserState(state, shippingDepotController->GetUserState());
  if (researchController) GameController::MergeUserState(state, researchController->GetUserState());
  return state;
}

void IsoController::SetServerState(const UserState& updatedState) {
  // The restores of houses, silos, depot and research come with the cloud restore.
  (void)updatedState;
}

void IsoController::CreateResearchbuilding() { researchController->CreateResearchCenter(); }

// Keeps both vehicle controllers but initialises only the ordinary one.
void IsoController::CreateVehicles() {
  vehicleMovementController = &*isoRef->vehicleMovementController;
  vehicleMovementController->Initialize();
  tutorialVehicleMovementController = &*isoRef->tutorialVehicleMovementController;
}

void IsoController::SaveWorldState() {
  routineRunner = &*isoRef->routineRunner;
  routineRunner->StartCoroutine(SaveStateAfterIntervals(kSaveInterval));
}

// Static, so the routine holds no pointer to the IsoController and can outlast it by a frame. It
// waits before it saves, so the first save comes one interval after the start, 1 second with
// kSaveInterval.
engine::Routine IsoController::SaveStateAfterIntervals(float interval) {
  for (;;) {
    co_await engine::WaitForSecondsRealtime(interval);
    // The registry is looked up each time: after a reload's teardown the routine may see one
    // more frame with a fresh, unloaded registry, which saves nothing.
    if (GameController::HasSharedInstance()) GameController::SharedInstance().SaveWhilePlaying();
  }
}
