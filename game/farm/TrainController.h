#pragma once
// The train: the fleet made visible. A locomotive and one car per owned fleet vehicle (the
// model of its level) roll along the track, brake to a stop at the depot's platform, fill
// with shipments car after car, wait and leave; the next train comes 15 to 30 seconds after.
// The first train of a load waits for sheep in the houses. Fleet changes rebuild a car at
// once when no train is out, else when the current one has left. Gift and newspaper vans can
// run the same track (nothing sends them).

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/objects/Component.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Object.h"
#include "engine/objects/Routine.h"
#include "engine/objects/Transform.h"
#include "game/core/RewardType.h"
#include "game/farm/Reward.h"

class DeliveryVehicleController;
class GameController;
class HouseIsoController;
class NewsVehicleController;
class ShippingDepotController;
class TrainJoints;

class TrainController : public engine::Component {
 public:
  enum class VehicleType { None, Train, DeliveryVan, NewsVan };

  void Initialize();
  void LoadTrainParts();
  void AddTrainPart(int trainPartId, int level);
  void AddTrain();
  void CheckVehicleQueue();
  void StartVehicle();
  void StartTrain();
  void JoinTrainParts();
  void StartMoving();
  void StopTrainOnPlatform();
  void FillTrain();
  void StopTrain();
  void UpdateTrainPart(int trainPartId, int level);
  void UpdateTrainPartOnTrainStop();
  void Event_UpdateVehicle(int vehicleId);
  void Reset();
  // One frame of one part towards a waypoint; the waypoint it heads for afterwards.
  int MoveTransformTowardsWaypoint(engine::Transform* tpartTF, engine::Transform* trainInner, int currentWaypoint);
  void AddDeliveryVehicle(RewardType rewardType, double rewardquantity);
  void AddNewsVehicle(int nId);
  void MoveTrainInTutorial() { StartMoving(); }
  std::vector<engine::Transform*> GetWaypoints() const;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // --- Scene ------------------------------------------------------------------------------
  engine::Handle<engine::Transform> waypointContainer;  // the parent of the cars
  std::vector<std::string> trainPartsTemplates;         // car templates by level (index level - 1, clamped)
  engine::AnimationCurve startCurve;                    // the departure's ramp from rest to 1
  engine::AnimationCurve stopCurve;                     // the braking amount of one frame
  engine::Handle<engine::GameObject> engine;            // the locomotive, part 0 of every train
  engine::Handle<DeliveryVehicleController> deliveryVan;
  engine::Handle<NewsVehicleController> newsVan;
  engine::Handle<engine::Transform> trainStartPoint;
  std::vector<engine::Handle<engine::Transform>> waypoints;  // the track in driving order

  // --- State ------------------------------------------------------------------------------
  // Part 0 the locomotive, else the car of that fleet id; coupled in ascending key order.
  std::map<int, engine::Handle<engine::GameObject>> trainPartsDict;
  std::vector<int> currentWaypoints;
  float speedFactor = 0.0f;
  float currentSpeed = 0.0f;
  float startTime = 0.0f;
  float stopTime = 0.0f;
  bool applyBreaks = false;
  bool trainBrakeSoundPlayed = false;
  bool trainStoped = true;
  int trainStopOnWayPoint = 1;
  bool trainCrossWayPoint = false;
  ShippingDepotController* shippingDepotController = nullptr;
  std::map<int, int> updateItemDict;  // fleet id -> level, applied when the train has left
  bool isTrainInScene = false;
  float trainSpawnMinTime = 15.0f;
  float trainSpawnMaxTime = 30.0f;
  float trainStopTimeOnPlatform = 3.0f;
  float volumeReduceFactor = 0.0f;
  int vanCurrentWayPoint = 0;
  bool isDeliveryVanInScene = false;
  bool isNewVanInScene = false;
  int vanStopOnWayPoint = 9;
  bool vanCrossWayPoint = false;
  GameController* gameController = nullptr;
  std::vector<engine::Handle<TrainJoints>> trainJointsList;
  std::deque<VehicleType> vehiclesTypesList;
  std::vector<Reward> deliveryVanRewardList;
  std::vector<int> newsIdList;
  HouseIsoController* houseIsoController = nullptr;
  // Trains sent out since the component was made, and the fleet ids of the last one's cars
  // in coupling order (what the headless report shows).
  int trainRuns = 0;
  std::vector<int> trainCars;

  static constexpr float kDepartureSpeed = 3.0f;

 private:
  void TrainMovement();
  void DeliveryAndNewsVanMovement();
  void StartDeliveryVan();
  void StartNewsVan();
  void StopVanOnPlatform();
  void StopVan();
  void ReplaceTrainPart(int trainPartId, int level);
  void PlaceAtStart(engine::Transform* part);
  engine::Transform* RunningVan() const;
  engine::Routine CheckDelverInMines();
  engine::Routine AddTrainRoutine(float timeToSpawn);
  engine::Routine StartTrainRoutine(float timeToWaitOnPlatform);
  engine::Routine StartVanRoutine(float wait);
};
