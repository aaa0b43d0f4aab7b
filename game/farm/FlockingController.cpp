#include "game/farm/FlockingController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/objects/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/SceneManager.h"
#include "game/core/GameController.h"
#include "game/farm/FactoryController.h"
#include "game/farm/IsoController.h"
#include "game/farm/PathRef.h"
#include "game/farm/SheepController.h"
#include "game/progression/MissionEvents.h"
#include "game/progression/TrophyCabnetEvents.h"

namespace {

// Sheep started less than this far apart line up behind one another.
constexpr float kPlacementResetSeconds = 0.5f;
constexpr int kPlacementSteps = 15;
constexpr float kPlacementStep = 0.2f;

}  // namespace

FlockingController::FlockingController() = default;
FlockingController::~FlockingController() = default;

void FlockingController::Init() {
  // Runs until the factory is known; the lists are made only once, so sheep already
  // running or pooled are never lost.
  if (factoryController) return;
  IsoController& iso = *GameController::SharedInstance().isoController;
  factoryController = iso.factoryController;
  if (!houseIsoController) houseIsoController = iso.houseIsoController;
  if (initialized_) return;
  initialized_ = true;
  reset = false;
  timePassedAfterSheepProduction = 0.0f;
  inactiveSheepList.clear();
  activeSheepList.clear();
  sheepPath.clear();
}

void FlockingController::CreateSheepCache() {
  Init();
  StartCoroutine(SheepCache());
}

engine::Routine FlockingController::SheepCache() {
  // Each step is due at a fixed time after the start, so slow frames do not stretch the
  // filling: the pool stands 7 s plus 25 steps of 0.05 s after the world is built.
  double due = engine::Time::GameTime() + kPoolStartDelay;
  co_await engine::WaitForSeconds(kPoolStartDelay);
  for (int count = 0; count < kPoolSize; ++count) {
    if (count % kPoolBatch == 0) {
      due += kPoolBatchInterval;
      co_await engine::WaitForSeconds(std::max(0.0, due - engine::Time::GameTime()));
    }
    SheepController* sheep = MakeSheep(&*inActiveSheepContainer);
    if (!sheep) co_return;  // no template to make sheep from; the error is logged
    inactiveSheepList.push_back(sheep);
  }
}

SheepController* FlockingController::MakeSheep(engine::Transform* parent) {
  engine::GameObject* object = engine::Templates::Instantiate(sheepTemplate, parent);
  if (!object) return nullptr;
  auto* sheep = object->GetComponent<SheepController>();
  if (!sheep) {
    engine::Log::Error("The sheep template '" + sheepTemplate + "' has no SheepController");
    engine::Destroy(object);
    return nullptr;
  }
  if (!templatePoseKnown_) {
    // A fresh copy stands where the template puts it: that is the spawn point and facing.
    templatePosition_ = object->transform()->localPosition();
    templateRotation_ = object->transform()->localRotation();
    templatePoseKnown_ = true;
  }
  sheep->flockingController = this;
  return sheep;
}

void FlockingController::Place(SheepController* sheep, SheepPlacement placement) {
  engine::Transform* t = sheep->transform();
  t->SetPosition(templatePosition_ + GetSheepSpawnPositionDelta(placement));
  t->SetRotation(templateRotation_);
}

SheepController* FlockingController::GetSheepClone(SheepPlacement placement) {
  engine::Transform* running = &*activeSheepContainer;
  SheepController* sheep = nullptr;
  if (inactiveSheepList.empty()) {
    sheep = MakeSheep(running);
    if (!sheep) return nullptr;
    Place(sheep, placement);
    sheep->gameObject()->SetActive(true);
    activeSheepList.push_back(sheep);
  } else {
    sheep = inactiveSheepList.front();
    inactiveSheepList.erase(inactiveSheepList.begin());
    activeSheepList.push_back(sheep);
    sheep->transform()->SetParent(running);
    Place(sheep, placement);
    sheep->gameObject()->SetActive(true);
  }
  return sheep;
}

glm::vec3 FlockingController::GetSheepSpawnPositionDelta(SheepPlacement placement) {
  placementCount = (placementCount + 1) % kPlacementSteps;
  float lateral = 0.0f;
  if (placement == SheepPlacement::k_Left) lateral = -kPlacementStep;
  if (placement == SheepPlacement::k_Right) lateral = kPlacementStep;
  const float back = kPlacementStep * static_cast<float>(placementCount) / 3.0f;
  return {lateral, 0.0f, -back};
}

std::vector<glm::vec3>& FlockingController::GetSheepPath(int houseIndex, SheepPlacement placement,
                                                         const glm::vec3& finalPos, const glm::vec3& turningPos) {
  (void)placement;  // the lane is drawn on its own
  sheepPath.clear();
  const int lane = engine::Random::Range(0, 3);
  const PathRef& lanes = *pathRef;
  const PathRef::Lane& points = lane == 0 ? lanes.PathLeft : lane == 2 ? lanes.PathRight : lanes.PathCenter;
  if (houseIndex >= 1 && houseIndex <= 4) {
    const std::size_t wanted = std::min<std::size_t>(static_cast<std::size_t>(houseIndex) + 3, points.size());
    for (std::size_t i = 0; i < wanted; ++i)
      if (points[i]) sheepPath.push_back(points[i]->position());
  }
  glm::vec3 turning = turningPos;
  if (lane != 0) {
    // The centre and right lanes spread their sheep a little in front of the house.
    turning.x += engine::Random::Range(0.0f, 0.2f);
    turning.z += engine::Random::Range(0.0f, 0.2f);
  }
  sheepPath.push_back(turning);
  sheepPath.push_back(finalPos);
  return sheepPath;
}

glm::vec3 FlockingController::GetFinalPosition(int houseIndex) const {
  switch (houseIndex) {
    case 2: return house2->position();
    case 3: return house3->position();
    case 4: return house4->position();
    default: return house1->position();
  }
}

glm::vec3 FlockingController::GetHouseTurningPosition(int houseIndex) const {
  switch (houseIndex) {
    case 2: return house2LastPos->position();
    case 3: return house3LastPos->position();
    case 4: return house4LastPos->position();
    default: return house1LastPos->position();
  }
}

SheepPlacement FlockingController::GetSheepPlacement() const {
  return static_cast<SheepPlacement>(engine::Random::Range(0, 3));
}

void FlockingController::CreateSheep() {
  Init();
  const int houseIndex = houses->ReserveHouseSlotForRuningSheep();
  const glm::vec3 finalPos = GetFinalPosition(houseIndex);
  const glm::vec3 turningPos = GetHouseTurningPosition(houseIndex);
  const auto placement = static_cast<SheepPlacement>(engine::Random::Range(0, 3));
  SheepController* sheep = GetSheepClone(placement);
  if (!sheep) {
    // Nothing can run: the clone goes straight into its house, so neither the sheep nor the
    // reserved place is lost.
    engine::Log::Error("No sheep could be made from the template '" + sheepTemplate + "'");
    houses->AddRuningSheepToHouseIndex(houseIndex);
    return;
  }
  sheep->flockingController = this;
  sheep->Setup(houseIndex, GetSheepPath(houseIndex, placement, finalPos, turningPos));
  factoryController->UpdateRuningChickenBonus();
  timePassedAfterSheepProduction = 0.0f;
  const double running = GetRuningSheepCount();
  MissionEvents::XRuningSheepsEvent.Raise(running);
  TrophyCabnetEvents::UpdateTrophies.Raise(running);
}

void FlockingController::RemoveSheep(SheepController* sheep) {
  auto it = std::find(activeSheepList.begin(), activeSheepList.end(), sheep);
  if (it != activeSheepList.end()) RemoveSheepAt(static_cast<std::size_t>(it - activeSheepList.begin()));
}

void FlockingController::RemoveSheepAt(std::size_t index) {
  SheepController* sheep = activeSheepList[index];
  activeSheepList.erase(activeSheepList.begin() + static_cast<std::ptrdiff_t>(index));
  sheep->gameObject()->SetActive(false);
  inactiveSheepList.push_back(sheep);
  sheep->transform()->SetParent(&*inActiveSheepContainer);
  houses->AddRuningSheepToHouseIndex(sheep->houseIndex);
  factoryController->UpdateRuningChickenBonus();
  MissionEvents::XRuningSheepsEvent.Raise(static_cast<double>(GetRuningSheepCount()));
}

void FlockingController::ResetFlocking() {
  if (!activeSheepList.empty() || !inactiveSheepList.empty()) {
    timePassedAfterSheepProduction = 0.0f;
    ResetSheepCache();
  }
  reset = false;
}

void FlockingController::ResetSheepCache() {
  engine::Transform* pool = &*inActiveSheepContainer;
  // Taken out whole: erasing each sheep from the front would move the rest every time.
  std::vector<SheepController*> returning;
  returning.swap(activeSheepList);
  for (SheepController* sheep : returning) {
    sheep->ResetSheep();
    inactiveSheepList.push_back(sheep);
    sheep->transform()->SetParent(pool);
  }
  factoryController->UpdateRuningChickenBonus();
}

const engine::NavPath* FlockingController::GetSheepCachePath(const glm::vec3& destination) const {
  if (!cachePath) return nullptr;
  auto it = cachePath->find(destination);
  return it == cachePath->end() ? nullptr : &it->second;
}

void FlockingController::AddSheepCachePath(const glm::vec3& destination, const engine::NavPath& path) {
  if (!cachePath) cachePath = std::make_unique<std::map<glm::vec3, engine::NavPath, PositionOrder>>();
  // The shifted turning points make nearly every sheep a new destination; past the bound
  // the cache starts over instead of growing with every run.
  if (cachePath->size() >= kMaxCachedPaths && !cachePath->contains(destination)) cachePath->clear();
  cachePath->emplace(destination, path);  // the first path made for a point is kept
}

void FlockingController::UpdateSpeedSpawnTime(float deltaTime) {
  timePassedAfterSheepProduction += deltaTime;
  if (timePassedAfterSheepProduction > kPlacementResetSeconds) placementCount = 0;
}

void FlockingController::Update() {
  if (!initialized_) return;
  if (reset) ResetFlocking();
  const float dt = engine::Time::DeltaTime();
  constexpr std::size_t kAhead = 4;  // sheep: each is a few scattered pieces of memory
  for (std::size_t i = 0; i < activeSheepList.size();) {
    if (i + 2 * kAhead < activeSheepList.size()) activeSheepList[i + 2 * kAhead]->PrefetchStep();
    if (i + kAhead < activeSheepList.size()) activeSheepList[i + kAhead]->PrefetchAgent();
    SheepController* sheep = activeSheepList[i];
    sheep->UpdateSheep(dt);
    // A sheep's step leaves the list as it was, so the sheep is found where it stands.
    if (sheep->expired) {
      if (i < activeSheepList.size() && activeSheepList[i] == sheep)
        RemoveSheepAt(i);
      else
        RemoveSheep(sheep);
    }
    // The sheep that took the removed one's place is next.
    if (i < activeSheepList.size() && activeSheepList[i] == sheep) ++i;
  }
  UpdateSpeedSpawnTime(dt);
}
