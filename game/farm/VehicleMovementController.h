#pragma once
// The farm's road: one truck per owned fleet vehicle, released one after another from the
// start point to the depot's stay point and on to the end point, at a spacing that shrinks as
// the fleet grows (every max(90 / n, 12) seconds), and vans that bring a gift or a newspaper.
//
// Nothing in the game starts the road (Initialize): in play it stays empty, and its one live
// duty is the depot's stay point (UpdateStayPoint). Started, it runs in the physics step.

#include <map>
#include <string>
#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/objects/Routine.h"
#include "engine/objects/Transform.h"
#include "game/core/RewardType.h"

class BaseVehicleController;
class ShippingDepotController;
class ShippingVehicleController;

class VehicleMovementController : public engine::Component {
 public:
  static constexpr float kLongestDelay = 90.0f;
  static constexpr float kShortestDelay = 12.0f;

  // Starts the road once: the fleet's trucks, queued and hidden.
  void Initialize();
  void LoadVehicles();
  void AddVehicle(int vehicleId, int level);
  void UpgradeVehicle(int vehicleId, int level);
  void Event_UpdateVehicle(int vehicleId);
  // Moves the depot stay point on the road to the depot's current level.
  void UpdateStayPoint();
  void AddVehicleToScene(int vehicleIndex);
  void AddVehicleToScene(BaseVehicleController& vehicle);
  // Hides a vehicle that ended its run; it leaves the list at the next step.
  void RemoveVehicleFromScene(BaseVehicleController& vehicle);
  // Rebuilds the road after the next physics step.
  void Reset() { resetOnEnd = true; }
  void ResetSerialized();
  void AddDeliveryVehicle(RewardType rewardType, double rewardquantity);
  void AddNewsVehicle(int nId);

  bool IsStarted() const { return started_; }

  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;

  // --- Scene references (the points are read by their local positions) -----------------
  engine::Handle<engine::Transform> startPoint;
  engine::Handle<engine::Transform> shippingStayPoint;
  engine::Handle<engine::Transform> deliveryStayPoint;
  engine::Handle<engine::Transform> endPoint;
  engine::Handle<engine::Transform> vehiclesContainer;
  // Truck templates by level (index level - 1, clamped), engine::Templates paths.
  std::vector<std::string> vehicleTemplates;
  std::string deliveryVehicleTemplate;
  std::string newsVehicleTemplate;

  // --- State ------------------------------------------------------------------------------
  bool resetOnEnd = false;
  float currentVehicleDelay = 1.0f;
  float lastTimeVehicleAdded = 0.0f;
  int lastIndexVehicleAdded = 1;
  std::map<int, engine::Handle<ShippingVehicleController>> vehiclesQueue;
  std::vector<engine::Handle<BaseVehicleController>> vehiclesInScene;
  engine::Handle<BaseVehicleController> vehicleObject;
  engine::Handle<BaseVehicleController> vehicleObjectToRemove;
  ShippingDepotController* shippingDepotController = nullptr;
  engine::RoutineHandle updateVehicle;

 private:
  void UpdateVehicles();
  void UpdateStackLogic();
  void AdvanceIndex();
  bool OnRoad(const BaseVehicleController* vehicle) const;
  // A hidden vehicle of a template under the container, or null when it cannot be made.
  BaseVehicleController* MakeVehicle(const std::string& path, int level);

  bool started_ = false;
};
