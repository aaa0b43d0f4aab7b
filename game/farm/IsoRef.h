#pragma once
// The references to the scene's world objects and scene-placed controllers, on the object
// tagged "World". It does nothing itself; the scene builder sets every field, and a field
// read while empty throws MissingReferenceError naming it.

#include "engine/objects/Component.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "game/core/CheckedRef.h"

class CartController;
class DogHouseController;
class DroneIsoRef;
class EasterIsoController;
class FlockingController;
class ForkLiftersController;
class HouseIsoRef;
class IsoMapExpansionController;
class LittleDragonCaveController;
class PermitShopController;
class PrestigeMonumentController;
class ResearchIsoRef;
class RoutineRunner;
class ShippingDepotIsoRef;
class SiloIsoRef;
class SnowController;
class TrainController;
class TrophyCabnetIsoRef;
class TutorialFlockingController;
class TutorialVehicleMovementController;
class VehicleMovementController;

class IsoRef : public engine::Component {
 public:
  SceneRef<engine::Transform> world{"IsoRef.world"};  // the world root; the spin wheel, card gacha, currency, Easter and virality controllers go on its object
  SceneRef<engine::Transform> houses{"IsoRef.houses"};  // receives HouseIsoController
  SceneRef<engine::Transform> silos{"IsoRef.silos"};  // receives SiloApplicationController
  SceneRef<engine::Transform> researchCenter{"IsoRef.researchCenter"};  // research-centre building; receives ResearchController
  SceneRef<engine::Transform> cloningFactory{"IsoRef.cloningFactory"};  // cloning-factory building; receives FactoryController
  SceneRef<engine::Transform> shippingDepot{"IsoRef.shippingDepot"};  // depot building; receives ShippingDepotController
  SceneRef<engine::Transform> droneContainer{"IsoRef.droneContainer"};  // receives DroneIsoController
  SceneRef<engine::Transform> cloningFactoryLight{"IsoRef.cloningFactoryLight"};  // the factory lamp, whose material has "_EmisColor"
  SceneRef<engine::Transform> giftsContainer{"IsoRef.giftsContainer"};  // parent of the gifts that vehicles drop
  SceneRef<engine::GameObject> shippingDepotWarning{"IsoRef.shippingDepotWarning"};  // the depot's warning sign
  SceneRef<HouseIsoRef> houseIsoRef{"IsoRef.houseIsoRef"};
  SceneRef<ShippingDepotIsoRef> shippingIsoRef{"IsoRef.shippingIsoRef"};
  SceneRef<SiloIsoRef> siloIsoRef{"IsoRef.siloIsoRef"};
  SceneRef<ResearchIsoRef> researchIsoRef{"IsoRef.researchIsoRef"};
  SceneRef<DroneIsoRef> droneIsoRef{"IsoRef.droneIsoRef"};
  SceneRef<SnowController> snowController{"IsoRef.snowController"};
  SceneRef<PermitShopController> permitShopController{"IsoRef.permitShopController"};
  SceneRef<DogHouseController> dogHouseController{"IsoRef.dogHouseController"};
  SceneRef<LittleDragonCaveController> littleDragonCaveController{"IsoRef.littleDragonCaveController"};
  SceneRef<ForkLiftersController> forkLiftersController{"IsoRef.forkLiftersController"};
  SceneRef<TrophyCabnetIsoRef> trophyCabnetIsoRef{"IsoRef.trophyCabnetIsoRef"};
  SceneRef<RoutineRunner> routineRunner{"IsoRef.routineRunner"};  // plain controllers run their timed routines on it
  SceneRef<VehicleMovementController> vehicleMovementController{"IsoRef.vehicleMovementController"};
  SceneRef<TrainController> trainController{"IsoRef.trainController"};
  SceneRef<TutorialVehicleMovementController> tutorialVehicleMovementController{"IsoRef.tutorialVehicleMovementController"};
  SceneRef<FlockingController> flockingController{"IsoRef.flockingController"};
  SceneRef<TutorialFlockingController> tutorialFlockingController{"IsoRef.tutorialFlockingController"};
  SceneRef<CartController> cartController{"IsoRef.cartController"};
  SceneRef<PrestigeMonumentController> prestigeMonumentController{"IsoRef.prestigeMonumentController"};
  SceneRef<IsoMapExpansionController> isoMapExpansionController{"IsoRef.isoMapExpansionController"};
  SceneRef<engine::GameObject> boosts{"IsoRef.boosts"};  // receives the daily-gift and boosts controllers
  SceneRef<EasterIsoController> easterIsoController{"IsoRef.easterIsoController"};

  // Every field, for checks of the scene.
  template <class Visit>
  void ForEachField(Visit&& visit) const {
    visit(world);
    visit(houses);
    visit(silos);
    visit(researchCenter);
    visit(cloningFactory);
    visit(shippingDepot);
    visit(droneContainer);
    visit(cloningFactoryLight);
    visit(giftsContainer);
    visit(shippingDepotWarning);
    visit(houseIsoRef);
    visit(shippingIsoRef);
    visit(siloIsoRef);
    visit(researchIsoRef);
    visit(droneIsoRef);
    visit(snowController);
    visit(permitShopController);
    visit(dogHouseController);
    visit(littleDragonCaveController);
    visit(forkLiftersController);
    visit(trophyCabnetIsoRef);
    visit(routineRunner);
    visit(vehicleMovementController);
    visit(trainController);
    visit(tutorialVehicleMovementController);
    visit(flockingController);
    visit(tutorialFlockingController);
    visit(cartController);
    visit(prestigeMonumentController);
    visit(isoMapExpansionController);
    visit(boosts);
    visit(easterIsoController);
  }
};

// Adds a component to the object a scene reference names (throws MissingReferenceError
// naming the reference when it is empty).
template <class T>
T* AddComponentTo(const SceneRef<engine::Transform>& where) {
  return where->gameObject()->template AddComponent<T>();
}
template <class T>
T* AddComponentTo(const SceneRef<engine::GameObject>& where) {
  return where->template AddComponent<T>();
}
