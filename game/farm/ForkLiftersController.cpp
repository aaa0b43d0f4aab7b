/*
 * Builds the forklifts and their routes from the houses' buildings. Loading walks the house
 * indices, takes or makes a forklift for a built house, writes its first five waypoints, puts it
 * in service and then adjusts one further point of house 1's route. Forklifts and generated points
 * are kept in dictionaries by house index and reused, so a reload after ResetState brings back the
 * same objects. Being made and being in service are tracked apart: a forklift stays in the object
 * dictionary while the active one is emptied and refilled.
 */
#include "game/farm/ForkLiftersController.h"

#include <algorithm>
#include <optional>

#include "engine/core/Log.h"
#include "engine/math/Rotation.h"
#include "engine/objects/Engine.h"
#include "engine/objects/SceneManager.h"
#include "engine/render/Renderer.h"
#include "game/farm/ForkLifter.h"
#include "game/farm/HouseIsoController.h"
#include "game/farm/HouseModel.h"

// --- The houses as the fleet asks them --------------------------------------------------

bool ForkLifterHouses::HouseExists(int index) { return (*houses_)->GetHouseModelForHouseIndex(index) != nullptr; }

int ForkLifterHouses::HouseLevel(int index) {
  auto model = (*houses_)->GetHouseModelForHouseIndex(index);
  return model ? model->CurrentLevel : 0;
}

engine::GameObject* ForkLifterHouses::Building(int index) { return (*houses_)->GetBuildingForHouseIndex(index); }

double ForkLifterHouses::GetTotalUtilization() { return (*houses_)->GetTotalUtilization(); }

// --- The fleet --------------------------------------------------------------------------

void ForkLiftersController::Initialize() {
  // Data rows are dropped here as well, so this has to run before AddForkLifersData files them.
  forklifterDataDict.clear();
  forklifterObjectDict.clear();
  forklifterActiveObjectsDict.clear();
  forklifterOuterPointDict.clear();
  forklifterInnerPointDict.clear();
}

void ForkLiftersController::LoadForkLifters() {
  moveOutForTutorial = false;
  for (int i = 1; i <= kHouseCount; ++i)
    if (houses->HouseExists(i)) AddForklifterForIndex(i);
  // Runs after the loop because it looks up house 1's forklift, which the loop makes on the first
  // load.
  UpdatePoint1Transform();
}

ForkLifter* ForkLiftersController::AddForklifterForIndex(int houseIndex) {
  ForkLifter* forklifter = GetForklifterForIndex(houseIndex);
  if (!forklifter) return nullptr;
  // The route below is written by index into a list the forklift already has, so a list that is
  // too short is refused before anything is assigned.
  if (forklifter->wayPoints.size() < std::size_t(ForkLifter::kMinWaypoints)) {
    engine::Log::Errorf("the forklift of house {} has {} waypoints, fewer than {}; it stays out of service",
                        houseIndex, forklifter->wayPoints.size(), ForkLifter::kMinWaypoints);
    return nullptr;
  }
  forklifter->priority = float(houseIndex);
  // Picks the outer points passed on the way to house 4's. House 2 drives inner 2, outer 2, outer
  // 1, outer 3, outer 4; house 3 gets outer 3 three times and then outer 4; house 4 gets outer 4
  // in all four places. Repeating a point keeps the number of filled slots the same for every
  // house.
  const int second = houseIndex == 3 ? 3 : houseIndex == 4 ? 4 : 1;
  const int third = houseIndex == 4 ? 4 : 3;
  forklifter->wayPoints[0] = InnerWaypointForHouseIndex(houseIndex);
  forklifter->wayPoints[1] = OuterWaypointForHouseIndex(houseIndex);
  forklifter->wayPoints[2] = OuterWaypointForHouseIndex(second);
  forklifter->wayPoints[3] = OuterWaypointForHouseIndex(third);
  forklifter->wayPoints[4] = OuterWaypointForHouseIndex(4);
  // Entered in service, with its priority and route already set, before OnSpawn starts it.
  forklifterActiveObjectsDict[houseIndex] = forklifter;
  forklifter->OnSpawn();
  return forklifter;
}

// Lines up the sixth waypoint of house 1's forklift with the outer point of house 3 or 4. Just its
// z changes; x and y stay as they were. Nothing happens while that forklift or either point is
// missing.
void ForkLiftersController::UpdatePoint1Transform() {
  const int level3 = houses->HouseLevel(3);
  const int level4 = houses->HouseLevel(4);
  // House 4 is used if its level is above both house 3's and 1. Levels 1 and 2 for houses 3 and 4
  // choose 4; levels 0 and 1 choose 3, and so does a tie.
  const int from = level4 > level3 && level4 > 1 ? 4 : 3;
  ForkLifter* first = GetForklifterObjectForIndex(1);
  if (!first || first->wayPoints.size() < std::size_t(ForkLifter::kMinWaypoints)) return;
  engine::Transform* sixth = first->wayPoints[5].Get();
  engine::Transform* outer = OuterWaypointForHouseIndex(from);
  if (!sixth || !outer) return;
  glm::vec3 at = sixth->localPosition();
  at.z = outer->localPosition().z;
  sixth->SetLocalPosition(at);
}

ForkLifter* ForkLiftersController::GetForklifterObjectForIndex(int houseIndex) const {
  auto it = forklifterObjectDict.find(houseIndex);
  return it == forklifterObjectDict.end() ? nullptr : it->second.Get();
}

// A forklift made earlier is reused, but it too is moved back to its inner point and switched on,
// so a call does more than look it up.
ForkLifter* ForkLiftersController::GetForklifterForIndex(int houseIndex) {
  ForkLifter* forklifter = GetForklifterObjectForIndex(houseIndex);
  if (!forklifter) {
    engine::GameObject* made = engine::Templates::Instantiate(forklifterObject, forkliftersContainer.Get());
    if (!made) return nullptr;
    forklifter = made->GetComponent<ForkLifter>();
    if (!forklifter) {
      engine::Log::Errorf("the forklift template \"{}\" has no ForkLifter", forklifterObject);
      // Not filed in the dictionary yet, so the useless copy is destroyed here instead of staying
      // in the scene.
      engine::Destroy(made);
      return nullptr;
    }
    made->SetName("ForkLifter" + std::to_string(houseIndex));
    made->transform()->SetLocalScale(glm::vec3(kSpawnScale));
    // Kept inactive until it has its controller and position; the shared tail of the method
    // switches it on.
    made->SetActive(false);
    forklifter->forkLiftersController = this;
    forklifterObjectDict[houseIndex] = forklifter;
  }
  // With no inner point the forklift keeps its present position and is still activated.
  if (engine::Transform* inner = InnerWaypointForHouseIndex(houseIndex))
    forklifter->transform()->SetLocalPosition(inner->localPosition());
  forklifter->gameObject()->SetActive(true);
  return forklifter;
}

engine::Transform* ForkLiftersController::MakePoint(const std::string& name, const glm::vec3& at) {
  engine::GameObject* point = engine::GameObject::Create(name, transform());
  point->transform()->SetPosition(at);
  return point->transform();
}

engine::GameObject* ForkLiftersController::CheckedBuilding(int houseIndex) {
  engine::GameObject* building = houses->Building(houseIndex);
  if (!building) engine::Log::Errorf("house {} has no building for the forklift route", houseIndex);
  return building;
}

// Makes the point beside the building on first use and returns the kept one later; a handle that
// no longer resolves leads to a new point. Houses 1 and 2 step towards negative x, the others
// towards positive z. A building at (5, 2, 7) gives (4.1, 0, 7) for house 1 and (5, 0, 7.9) for
// house 3.
engine::Transform* ForkLiftersController::InnerWaypointForHouseIndex(int houseIndex) {
  if (auto it = forklifterInnerPointDict.find(houseIndex); it != forklifterInnerPointDict.end() && it->second)
    return it->second.Get();
  engine::GameObject* building = CheckedBuilding(houseIndex);
  if (!building) return nullptr;
  houseObject = building;
  glm::vec3 at = building->transform()->position();
  at.y = 0.0f;
  if (houseIndex <= 2)
    at.x -= kInnerPointDistance;
  else
    at.z += kInnerPointDistance;
  engine::Transform* point = MakePoint("InnerPoint" + std::to_string(houseIndex), at);
  forklifterInnerPointDict[houseIndex] = point;
  return point;
}

// Works like the inner point, but the step is the building's full drawn size along the axis.
// Because the point is kept, it reflects the size the building had when the point was made.
engine::Transform* ForkLiftersController::OuterWaypointForHouseIndex(int houseIndex) {
  if (auto it = forklifterOuterPointDict.find(houseIndex); it != forklifterOuterPointDict.end() && it->second)
    return it->second.Get();
  engine::GameObject* building = CheckedBuilding(houseIndex);
  if (!building) return nullptr;
  houseObject = building;
  // The building's drawn size: every renderer under it.
  std::optional<engine::Bounds> all;
  // The box starts as the first renderer's bounds, not as a default box, so nothing but drawn
  // parts stretches it.
  for (engine::Renderer* renderer : building->GetComponentsInChildren<engine::Renderer>()) {
    if (all)
      all->Encapsulate(renderer->bounds());
    else
      all = renderer->bounds();
  }
  // A building without renderers counts as having no size, which leaves the step at zero.
  bounds = all.value_or(engine::Bounds(building->transform()->position(), glm::vec3(0.0f)));
  glm::vec3 at = building->transform()->position();
  at.y = 0.0f;
  if (houseIndex <= 2) {
    at.x -= bounds.size().x;
  } else {
    // The z never falls below the minimum of 16: a building at z 10 with depth 4 reaches 14 and is
    // raised to 16, while one at z 14 gives 18.
    at.z = std::max(at.z + bounds.size().z, kOuterPointMinZ);
  }
  finalPosition = at;
  engine::Transform* point = MakePoint("OuterPoint" + std::to_string(houseIndex), at);
  if (houseIndex > 2) point->SetLocalRotation(engine::Rotation::Euler(0.0f, 90.0f, 0.0f));
  forklifterOuterPointDict[houseIndex] = point;
  return point;
}

void ForkLiftersController::AddForkLifersData(const ForklifterData& data) {
  // A second row for the same level replaces the first.
  forklifterDataDict[data.shippingCenterLevel] = data;
}

std::optional<ForklifterData> ForkLiftersController::GetForklifterDataForLevel(int level) const {
  auto it = forklifterDataDict.find(level);
  if (it == forklifterDataDict.end()) return std::nullopt;
  return it->second;
}

std::optional<ForklifterData> ForkLiftersController::GetForklifterDataForCurrentLevel() const {
  // Empty until a row for the depot's present level has been filed.
  return GetForklifterDataForLevel(shippingDepotCurrentLevel);
}

void ForkLiftersController::FastForwardForkLiftersForTutorial() {
  for (auto& [index, forklifter] : forklifterActiveObjectsDict)
    if (ForkLifter* f = forklifter.Get()) f->FastForwardForkLifterForTutorial();
}

void ForkLiftersController::ResetState() {
  // Goes through the forklifts made, not just those in service, so one that was taken out of
  // service is hidden and reset too.
  for (auto& [index, forklifter] : forklifterObjectDict)
    if (ForkLifter* f = forklifter.Get()) {
      f->gameObject()->SetActive(false);
      f->ResetState();
    }
  forklifterActiveObjectsDict.clear();
  // The reload finds the forklifts in the object dictionary and switches them on again. It also
  // clears moveOutForTutorial, so a tutorial request made during the delay is lost.
  Invoke([this] { LoadForkLifters(); }, kReloadDelay);
}
