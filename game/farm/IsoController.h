#pragma once
// The world registry: finds the scene's world root, builds the farm's controllers in a fixed
// order and keeps each, and offers the farm-wide operations (the farm reset after a
// wool-level upgrade or a prestige, the houses' save, the farm's part of the cloud backup,
// the switch of the time-away payout). Once built, the world runs the game's save of each
// real second of play. One per game load; plain object.

#include <map>
#include <memory>
#include <string>

#include "engine/objects/Routine.h"
#include "game/core/CheckedRef.h"

class CartController;
class DroneIsoController;
class FactoryController;
class ForkLiftersController;
class HouseIsoController;
class IsoRef;
class ResearchController;
class RoutineRunner;
class ShippingDepotController;
class SiloApplicationController;
class SiloIsoController;
class TrainController;
class TrophyCabnetController;
class TutorialVehicleMovementController;
class VehicleMovementController;

class IsoController {
 public:
  using UserState = std::map<std::string, std::string>;

  // Finds the object tagged "World" and takes its IsoRef; throws MissingReferenceError when
  // the scene has none.
  IsoController();
  ~IsoController();

  void CreateWorld();
  void LoadResearches();
  void CreateHouses();
  void CreateFactory();
  void CreateShippingDepot();
  void CreateTrain();
  void CreateSilos();
  void CreateCart();
  void UpdateEasterProps();
  void CreatePostWorld();
  void CreateTrophyCabnet();
  void CreateDrones();
  void CreateDrone();
  void EnableSilos();
  void DisableSilos();
  void SaveState();
  void ResetState(bool isPrestige);
  UserState GetUserState();
  void SetServerState(const UserState& updatedState);
  void CreateResearchbuilding();
  void CreateDeliveryPakacge() {}
  void CreateVehicles();
  // Starts the routine that saves the game every kSaveInterval real seconds, on the
  // world's routine host, so it ends with the scene.
  void SaveWorldState();
  // Real seconds, so a paused time scale still saves.
  static engine::Routine SaveStateAfterIntervals(float interval);

  static constexpr float kSaveInterval = 1.0f;

  SceneRef<HouseIsoController> houseIsoController{"IsoController.houseIsoController"};
  SceneRef<FactoryController> factoryController{"IsoController.factoryController"};
  SceneRef<ShippingDepotController> shippingDepotController{"IsoController.shippingDepotController"};
  SceneRef<ForkLiftersController> forkLiftersController{"IsoController.forkLiftersController"};
  SceneRef<DroneIsoController> droneIsoController{"IsoController.droneIsoController"};
  SceneRef<ResearchController> researchController{"IsoController.researchController"};
  SharedRef<SiloIsoController> siloIsoController{"IsoController.siloIsoController"};
  SceneRef<SiloApplicationController> siloApplicationController{"IsoController.siloApplicationController"};
  SharedRef<TrophyCabnetController> trophyCabnet{"IsoController.trophyCabnet"};
  SceneRef<CartController> cartController{"IsoController.cartController"};
  SceneRef<VehicleMovementController> vehicleMovementController{"IsoController.vehicleMovementController"};
  SceneRef<TrainController> trainController{"IsoController.trainController"};
  SceneRef<TutorialVehicleMovementController> tutorialVehicleMovementController{
      "IsoController.tutorialVehicleMovementController"};
  SceneRef<IsoRef> isoRef{"IsoController.isoRef"};
  SceneRef<RoutineRunner> routineRunner{"IsoController.routineRunner"};
};
