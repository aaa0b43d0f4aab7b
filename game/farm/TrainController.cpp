/*
 * Runs vehicles along one track, one at a time, from a queue whose front entry is the vehicle now
 * out. An entry added to an empty queue starts at once; StopTrain and StopVan remove the front and
 * start the next. StartMoving releases a vehicle, Update moves it each frame, and braking ends in
 * a stop from which StartMoving releases it again. The train and the vans share the speed, brake
 * and start-time fields, which works because their runs do not overlap. Initialize has to come
 * first, as it sets the controllers and builds the parts.
 */
#include "game/farm/TrainController.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"
#include "engine/objects/Engine.h"
#include "engine/objects/SceneManager.h"
#include "game/core/EventManager.h"
#include "game/core/GameController.h"
#include "game/farm/DeliveryVehicleController.h"
#include "game/farm/HouseIsoController.h"
#include "game/farm/IsoController.h"
#include "game/farm/ShippingDepotController.h"
#include "game/farm/TrainJoints.h"
#include "game/farm/TutorialController.h"
#include "game/farm/VehicleModel.h"
#include "game/online/NewsVehicleController.h"
#include "game/ui/SoundController.h"

namespace {

float Now() { return float(engine::Time::GameTime()); }

}  // namespace

void TrainController::OnEnable() { EventManager::UpdateVehicle.Subscribe(this, &TrainController::Event_UpdateVehicle); }

void TrainController::OnDisable() {
  EventManager::UpdateVehicle.Unsubscribe(this, &TrainController::Event_UpdateVehicle);
}

// --- Life cycle -------------------------------------------------------------------------

void TrainController::Initialize() {
  gameController = &GameController::SharedInstance();
  shippingDepotController = gameController->isoController->shippingDepotController.Get();
  houseIsoController = gameController->isoController->houseIsoController.Get();
  // Reset comes through here too, so what an earlier farm left is dropped before the parts are
  // loaded. The emptied queue also lets the next AddTrain start at once.
  trainPartsDict.clear();
  trainJointsList.clear();
  updateItemDict.clear();
  vehiclesTypesList.clear();
  LoadTrainParts();
  // The tutorial's train comes at once, without the wait for a filled house or the random delay.
  if (gameController->IsTutorialMode)
    AddTrain();
  else
    StartCoroutine(CheckDelverInMines());
}

void TrainController::LoadTrainParts() {
  trainPartsDict[0] = engine;
  if (!shippingDepotController) return;
  const auto& fleet = shippingDepotController->VehicleDict();
  for (std::size_t i = 0; i < fleet.Size(); ++i) {
    const auto& [id, vehicle] = fleet.EntryAt(i);
    AddTrainPart(id, vehicle->level);
  }
}

// Levels outside the list take the nearest template: with 5 templates, level 0 gives index 0 and
// level 9 gives index 4. When the template cannot be made, no entry is stored and the train runs
// without this car.
void TrainController::AddTrainPart(int trainPartId, int level) {
  if (trainPartsTemplates.empty()) return;
  const auto index = std::size_t(std::clamp(level - 1, 0, int(trainPartsTemplates.size()) - 1));
  engine::GameObject* car = engine::Templates::Instantiate(trainPartsTemplates[index], waypointContainer.Get());
  if (!car) {
    engine::Log::Errorf("the train car template \"{}\" is not registered", trainPartsTemplates[index]);
    return;
  }
  trainPartsDict[trainPartId] = car;
}

// Ends a run at any point and builds the train anew. The routines must stop before Initialize,
// which starts a fresh one; stopping them afterwards would end the new schedule.
void TrainController::Reset() {
  isTrainInScene = false;
  isDeliveryVanInScene = false;
  isNewVanInScene = false;
  trainStoped = true;
  speedFactor = 0.0f;
  vanCurrentWayPoint = 0;
  trainCrossWayPoint = false;
  vanCrossWayPoint = false;
  SoundController::StopTrainSound();
  // Pending departures and platform waits belong to the old farm: one schedule only.
  StopAllCoroutines();
  // Key 0 is the scene's own locomotive, which is put back at the start and reused. The cars were
  // made from templates and are destroyed.
  for (auto& [key, part] : trainPartsDict)
    if (key != 0)
      if (engine::GameObject* car = part.Get()) engine::Destroy(car);
  trainPartsDict.clear();
  if (engine::GameObject* locomotive = engine.Get()) PlaceAtStart(locomotive->transform());
  if (DeliveryVehicleController* van = deliveryVan.Get()) PlaceAtStart(van->transform());
  if (NewsVehicleController* van = newsVan.Get()) PlaceAtStart(van->transform());
  Initialize();
}

void TrainController::PlaceAtStart(engine::Transform* part) {
  if (!part || !trainStartPoint) return;
  part->SetPosition(trainStartPoint->position());
  part->SetRotation(trainStartPoint->rotation());
}

// --- Schedule ---------------------------------------------------------------------------

engine::Routine TrainController::CheckDelverInMines() {
  while (!houseIsoController || houseIsoController->GetTotalUtilization() == 0.0) co_await engine::WaitForSeconds(1.0f);
  StartCoroutine(AddTrainRoutine(engine::Random::Range(trainSpawnMinTime, trainSpawnMaxTime)));
}

engine::Routine TrainController::AddTrainRoutine(float timeToSpawn) {
  co_await engine::WaitForSeconds(timeToSpawn);
  AddTrain();
}

void TrainController::AddTrain() {
  vehiclesTypesList.push_back(VehicleType::Train);
  CheckVehicleQueue();
}

// Called after an entry is added: a size of 1 means that nothing was running, while with more the
// vehicle in front starts the next one when it stops.
void TrainController::CheckVehicleQueue() {
  if (vehiclesTypesList.size() <= 1) StartVehicle();
}

void TrainController::StartVehicle() {
  if (vehiclesTypesList.empty()) return;
  switch (vehiclesTypesList.front()) {
    case VehicleType::Train: StartTrain(); break;
    case VehicleType::DeliveryVan: StartDeliveryVan(); break;
    case VehicleType::NewsVan: StartNewsVan(); break;
    case VehicleType::None: break;
  }
}

// --- The train's run --------------------------------------------------------------------

void TrainController::StartTrain() {
  // The locomotive goes first, since JoinTrainParts hangs the cars on from where it stands.
  if (engine::GameObject* locomotive = engine.Get()) PlaceAtStart(locomotive->transform());
  isTrainInScene = true;
  trainCrossWayPoint = false;
  JoinTrainParts();
  ++trainRuns;
  if (!gameController->IsTutorialMode) SoundController::PlayTrainSound();
  StartMoving();
}

// Rebuilds the lists for this run and lines the cars up behind the locomotive. Slot k of
// currentWaypoints and of trainJointsList is the same part; a part without TrainJoints keeps a
// null slot so that the positions stay matched.
void TrainController::JoinTrainParts() {
  currentWaypoints.clear();
  trainJointsList.clear();
  // In ascending key order: the locomotive, then the cars by fleet id (ids may have gaps).
  std::vector<engine::GameObject*> parts;
  trainCars.clear();
  for (auto& [key, part] : trainPartsDict)
    if (engine::GameObject* object = part.Get()) {
      parts.push_back(object);
      if (key != 0) trainCars.push_back(key);
    }
  for (std::size_t k = 1; k <= parts.size(); ++k) {
    TrainJoints* joints = parts[k - 1]->GetComponent<TrainJoints>();
    trainJointsList.push_back(joints);
    currentWaypoints.push_back(0);
    if (k == parts.size()) break;
    engine::Transform* next = parts[k]->transform();
    // Say the coupling points lie 2 units behind the pivots and the previous one is at 10 along
    // the track: the car is put at 10, its own point then lies at 8, and it is moved to 8. The
    // rotation is set in between, as it decides where that point lies.
    if (joints && joints->hingedJoined) next->SetPosition(joints->hingedJoined->transform()->position());
    if (trainStartPoint) next->SetRotation(trainStartPoint->rotation());
    // Then to where its own coupling point lies: back by its own coupling distance, so the
    // car hangs behind the one before.
    if (TrainJoints* own = parts[k]->GetComponent<TrainJoints>(); own && own->hingedJoined)
      next->SetPosition(own->hingedJoined->transform()->position());
  }
}

// Used for the first departure and for leaving the platform. It clears the brakes but not the
// crossed-waypoint flags, so a vehicle that has made its stop is not halted again on the same
// waypoint.
void TrainController::StartMoving() {
  if (gameController && gameController->IsTutorialMode)
    if (TutorialController* tutorial = gameController->tutorialController.Get()) tutorial->OnVehicleAppearanceComplete();
  speedFactor = kDepartureSpeed;
  trainStoped = false;
  // The start curve is read at (now - startTime) * 0.1, so its time begins at -0.2, reaches 0
  // after 2 seconds and 1 after 12.
  startTime = Now() + 2.0f;
  applyBreaks = false;
  trainBrakeSoundPlayed = false;
}

void TrainController::Update() {
  if (isTrainInScene)
    TrainMovement();
  else if (isDeliveryVanInScene || isNewVanInScene)
    DeliveryAndNewsVanMovement();
}

// Moves one part by at most one frame's step and returns the index to keep for it. An index equal
// to the number of waypoints means that the track is done, and the part is left where it is.
int TrainController::MoveTransformTowardsWaypoint(engine::Transform* tpartTF, engine::Transform*, int currentWaypoint) {
  const int count = int(waypoints.size());
  if (!tpartTF || currentWaypoint < 0 || currentWaypoint >= count) return currentWaypoint;
  const float step = currentSpeed * engine::Time::SmoothDeltaTime();
  auto towards = [&](int index, glm::vec3& p, glm::quat& r) {
    engine::Transform* point = waypoints[std::size_t(index)].Get();
    if (!point) {
      p = tpartTF->position();
      r = tpartTF->localRotation();
      return;
    }
    p = engine::Mathf::MoveTowards(tpartTF->position(), point->position(), step);
    r = engine::Rotation::RotateTowards(tpartTF->localRotation(), point->rotation(), currentSpeed * 0.32f);
  };
  glm::vec3 p;
  glm::quat r;
  towards(currentWaypoint, p, r);
  // With a step of 0.05 and the waypoint 0.02 away, 0.03 is left over: the index goes up and the
  // move is worked out again from the old position, with the full step towards the next waypoint.
  // An exact landing leaves 0, and the index goes up a frame later.
  if (step - glm::distance(tpartTF->position(), p) > 0.001f) {
    // Reached with room to spare: on to the next waypoint, if any.
    ++currentWaypoint;
    if (currentWaypoint >= count) return currentWaypoint;
    towards(currentWaypoint, p, r);
  }
  tpartTF->SetPosition(p);
  tpartTF->SetLocalRotation(r);
  return currentWaypoint;
}

void TrainController::TrainMovement() {
  if (trainStoped || currentWaypoints.empty()) return;
  const int count = int(waypoints.size());
  const int head = currentWaypoints[0];
  // The locomotive alone decides the end: once its index runs past the last waypoint, the run is
  // over for the cars too, wherever they are.
  if (head < 0 || head > count - 1) {
    StopTrain();
    return;
  }
  const float now = Now();
  // Braking begins when the locomotive starts to head for this waypoint, not when it gets there.
  // The flag keeps it to once a run.
  if (head == trainStopOnWayPoint && !trainCrossWayPoint) {
    trainCrossWayPoint = true;
    applyBreaks = true;
    stopTime = now;
  }
  if (applyBreaks) {
    if (speedFactor > 0.0f) {
      speedFactor -= stopCurve.Evaluate((now - stopTime) * 0.005f);
      if (speedFactor < 1.0f && !trainBrakeSoundPlayed) {
        trainBrakeSoundPlayed = true;
        SoundController::PlayTrainHornSound();
        SoundController::PlayTrainBrakesSound();
      }
    }
    if (speedFactor <= 0.0f) {
      StopTrainOnPlatform();
      return;
    }
  }
  std::vector<engine::GameObject*> parts;
  for (auto& [key, part] : trainPartsDict) parts.push_back(part.Get());
  // Parts and indices pair up by position in key order. Adding or removing a part during a run
  // would shift them, which is why UpdateTrainPart holds changes back.
  for (std::size_t k = 0; k < currentWaypoints.size() && k < parts.size(); ++k) {
    currentSpeed = speedFactor * startCurve.Evaluate((now - startTime) * 0.1f);
    if (parts[k]) currentWaypoints[k] = MoveTransformTowardsWaypoint(parts[k]->transform(), parts[k]->transform(), currentWaypoints[k]);
  }
  const int locomotive = currentWaypoints[0];
  // With 10 waypoints the volume is noted while the locomotive heads for index 7 and falls by 1
  // per second from index 8 on. At speed 3 it starts from 0.3.
  if (count == locomotive + 3) volumeReduceFactor = currentSpeed * 0.1f;
  if (locomotive < count - 2) {
    if (currentSpeed >= 0.0f && currentSpeed < speedFactor) SoundController::AdjustTrainVolume(currentSpeed * 0.1f);
  } else {
    volumeReduceFactor -= engine::Time::SmoothDeltaTime();
    SoundController::AdjustTrainVolume(volumeReduceFactor);
  }
}

void TrainController::StopTrainOnPlatform() {
  trainStoped = true;
  SoundController::StopTrainSound();
  speedFactor = 0.0f;
  if (gameController && gameController->IsTutorialMode) return;  // the tutorial fills and sends it
  FillTrain();
  StartCoroutine(StartTrainRoutine(trainStopTimeOnPlatform));
}

engine::Routine TrainController::StartTrainRoutine(float timeToWaitOnPlatform) {
  co_await engine::WaitForSeconds(timeToWaitOnPlatform);
  SoundController::PlayTrainSound();
  StartMoving();
}

void TrainController::FillTrain() {
  // The delay counts the locomotive as 0, so the part at index 2 begins after 3 seconds, even when
  // an earlier part shows no load.
  for (std::size_t i = 0; i < trainJointsList.size(); ++i)
    if (TrainJoints* joints = trainJointsList[i].Get(); joints && joints->isShowLoading)
      joints->StartLoading(float(i) * 1.5f);
}

void TrainController::StopTrain() {
  isTrainInScene = false;
  for (auto& joints : trainJointsList)
    if (TrainJoints* j = joints.Get(); j && j->isShowLoading) j->DisableAllShipments();
  SoundController::StopTrainSound();
  trainStoped = true;
  speedFactor = 0.0f;
  // The cars are rebuilt before StartVehicle runs, so that the next train is joined from the new
  // ones.
  if (!updateItemDict.empty()) UpdateTrainPartOnTrainStop();
  if (!vehiclesTypesList.empty()) vehiclesTypesList.pop_front();
  StartCoroutine(AddTrainRoutine(engine::Random::Range(trainSpawnMinTime, trainSpawnMaxTime)));
  StartVehicle();
}

// --- Fleet changes ----------------------------------------------------------------------

void TrainController::ReplaceTrainPart(int trainPartId, int level) {
  auto it = trainPartsDict.find(trainPartId);
  if (it != trainPartsDict.end()) {
    if (engine::GameObject* car = it->second.Get()) engine::Destroy(car);
    trainPartsDict.erase(it);
  }
  AddTrainPart(trainPartId, level);
}

void TrainController::UpdateTrainPart(int trainPartId, int level) {
  if (isTrainInScene)
    updateItemDict[trainPartId] = level;  // the last change of a run wins
  else
    ReplaceTrainPart(trainPartId, level);
}

void TrainController::UpdateTrainPartOnTrainStop() {
  for (const auto& [id, level] : updateItemDict) ReplaceTrainPart(id, level);
  updateItemDict.clear();
}

void TrainController::Event_UpdateVehicle(int vehicleId) {
  if (!shippingDepotController) return;
  if (const auto vehicle = shippingDepotController->GetVehicleModelForIndex(vehicleId))
    UpdateTrainPart(vehicleId, vehicle->level);
}

// --- Vans -------------------------------------------------------------------------------

void TrainController::AddDeliveryVehicle(RewardType rewardType, double rewardquantity) {
  // The reward is stored before the queue is checked, because the van may start inside that call
  // and take the front reward.
  deliveryVanRewardList.push_back({rewardType, rewardquantity});
  vehiclesTypesList.push_back(VehicleType::DeliveryVan);
  CheckVehicleQueue();
}

void TrainController::AddNewsVehicle(int nId) {
  newsIdList.push_back(nId);
  vehiclesTypesList.push_back(VehicleType::NewsVan);
  CheckVehicleQueue();
}

void TrainController::StartDeliveryVan() {
  DeliveryVehicleController* van = deliveryVan.Get();
  // With no van or no reward, StopVan takes the entry off so that the queue does not stand still.
  if (!van || deliveryVanRewardList.empty()) {
    StopVan();
    return;
  }
  van->UpdateRewardData(deliveryVanRewardList.front().rewardType, deliveryVanRewardList.front().rewardQuantity);
  deliveryVanRewardList.erase(deliveryVanRewardList.begin());
  PlaceAtStart(van->transform());
  isDeliveryVanInScene = true;
  StartMoving();
}

void TrainController::StartNewsVan() {
  NewsVehicleController* van = newsVan.Get();
  if (!van || newsIdList.empty()) {
    StopVan();
    return;
  }
  van->newsID = newsIdList.front();
  newsIdList.erase(newsIdList.begin());
  PlaceAtStart(van->transform());
  isNewVanInScene = true;
  StartMoving();
}

engine::Transform* TrainController::RunningVan() const {
  if (isDeliveryVanInScene) return deliveryVan ? deliveryVan->transform() : nullptr;
  if (isNewVanInScene) return newsVan ? newsVan->transform() : nullptr;
  return nullptr;
}

void TrainController::DeliveryAndNewsVanMovement() {
  if (trainStoped) return;
  const int count = int(waypoints.size());
  // The van's run ends one waypoint earlier than the train's: with 12 waypoints it is over once
  // the van would head for index 11.
  if (vanCurrentWayPoint < 0 || vanCurrentWayPoint > count - 2) {
    StopVan();
    return;
  }
  const float now = Now();
  if (vanCurrentWayPoint == vanStopOnWayPoint && !vanCrossWayPoint) {
    vanCrossWayPoint = true;
    applyBreaks = true;
    stopTime = now;
  }
  if (applyBreaks) {
    if (speedFactor > 0.0f) {
      speedFactor -= stopCurve.Evaluate((now - stopTime) * 0.01f);
    } else {
      StopVanOnPlatform();
      return;
    }
  }
  currentSpeed = speedFactor * startCurve.Evaluate((now - startTime) * 0.1f);
  if (engine::Transform* van = RunningVan()) vanCurrentWayPoint = MoveTransformTowardsWaypoint(van, van, vanCurrentWayPoint);
}

void TrainController::StopVanOnPlatform() {
  trainStoped = true;
  speedFactor = 0.0f;
  // vanCrossWayPoint stays set, so the van does not brake here again after StartVanRoutine lets it
  // go.
  applyBreaks = false;
  if (isDeliveryVanInScene && deliveryVan) deliveryVan->DoStayStartAction();
  if (isNewVanInScene && newsVan) newsVan->DoStayStartAction();
  StartCoroutine(StartVanRoutine(1.0f));
}

engine::Routine TrainController::StartVanRoutine(float wait) {
  co_await engine::WaitForSeconds(wait);
  StartMoving();
}

void TrainController::StopVan() {
  trainStoped = true;
  speedFactor = 0.0f;
  // The run's state is reset before StartVehicle, which may set these same flags for the next
  // vehicle.
  isDeliveryVanInScene = false;
  isNewVanInScene = false;
  vanCrossWayPoint = false;
  vanCurrentWayPoint = 0;
  if (!vehiclesTypesList.empty()) vehiclesTypesList.pop_front();
  StartVehicle();
}

// Walks the tree below the container with a stack, so the last child comes out first: children A
// and B give B, B's descendants, then A. The driving order is the one in waypoints, not this one.
std::vector<engine::Transform*> TrainController::GetWaypoints() const {
  std::vector<engine::Transform*> all;
  if (!waypointContainer) return all;
  std::vector<engine::Transform*> open(waypointContainer->Children().begin(), waypointContainer->Children().end());
  while (!open.empty()) {
    engine::Transform* t = open.back();
    open.pop_back();
    all.push_back(t);
    open.insert(open.end(), t->Children().begin(), t->Children().end());
  }
  return all;
}
