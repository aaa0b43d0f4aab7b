/*
 * Creates the tutorial's sheep, steps them every frame and takes them off the list once they are
 * home. CreateSheep reserves a house and joins the roaming points, a turning point and the house
 * into one path, which the sheep then follows by itself. Update passes the shared roaming flag to
 * each sheep before its step and reads the expired flag after it, so a sheep never leaves the list
 * from inside its own step. Update does nothing until Init has run.
 */
#include "game/farm/TutorialFlockingController.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/objects/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/SceneManager.h"
#include "game/core/GameController.h"
#include "game/farm/IsoController.h"
#include "game/farm/PathRef.h"
#include "game/farm/TutorialController.h"
#include "game/farm/TutorialSheepController.h"

void TutorialFlockingController::Init() {
  if (initialized_) return;
  initialized_ = true;
  // A controller already set by the scene is kept; the registry is asked only when there is none.
  if (!houseIsoController && GameController::HasSharedInstance())
    if (IsoController* iso = GameController::SharedInstance().isoController.Get())
      houseIsoController = iso->houseIsoController.Get();
}

const std::vector<TutorialSheepController*>& TutorialFlockingController::ActiveSheepList() {
  Init();
  return activeSheepList;
}

// An unset pathRef counts as zero points, so it ends in the first error and is never dereferenced
// below.
glm::vec3 TutorialFlockingController::RoamingPoint(std::size_t index) const {
  const std::size_t count = pathRef ? pathRef->PathRoaming.size() : 0;
  if (index >= count)
    throw ShortPointListError(
        fmt::format("PathRoaming of the tutorial flock holds {} points; point {} was asked for", count, index));
  engine::Transform* point = pathRef->PathRoaming[index].Get();
  if (!point) throw ShortPointListError(fmt::format("PathRoaming point {} of the tutorial flock is missing", index));
  return point->position();
}

// Sheep cloned in one burst stand in depth steps behind the spawn pose. The counter moves before
// it is used, so the first sheep of a burst gets 1 and z = -0.2 * 1 / 3, about -0.067; the
// deepest, 14, gets about -0.93, and then the count wraps to 0. Update clears it after half a
// second without a new sheep.
glm::vec3 TutorialFlockingController::SpawnOffset(SheepPlacement placement) {
  placementCount = (placementCount + 1) % kPlacementDepths;
  glm::vec3 offset(0.0f);
  if (placement == SheepPlacement::k_Left) offset.x = -kPlacementStep;
  if (placement == SheepPlacement::k_Right) offset.x = kPlacementStep;
  offset.z = -kPlacementStep * static_cast<float>(placementCount) / 3.0f;
  return offset;
}

void TutorialFlockingController::CreateSheep() {
  Init();
  // Checked before a house place is reserved, so a broken scene loses no place.
  const std::size_t roaming = pathRef ? pathRef->PathRoaming.size() : 0;
  if (roaming < std::size_t(kMinRoamingPoints))
    throw ShortPointListError(fmt::format("PathRoaming of the tutorial flock holds {} points, {} are needed", roaming,
                                          kMinRoamingPoints));
  std::vector<glm::vec3> points;
  points.reserve(roaming + 2);
  // RoamingPoint also throws on an empty entry, so this loop too has to stay ahead of the
  // reservation.
  for (std::size_t i = 0; i < roaming; ++i) points.push_back(RoamingPoint(i));

  const int h = houses->ReserveHouseSlotForRuningSheep();
  // Any number other than 2, 3 or 4 leads to house 1. Without an end transform the walk ends at
  // the last roaming point, and without a turn transform the turn falls on the end point.
  engine::Transform* end = (h == 2 ? house2 : h == 3 ? house3 : h == 4 ? house4 : house1).Get();
  engine::Transform* turn = (h == 2 ? house2LastPos : h == 3 ? house3LastPos : h == 4 ? house4LastPos : house1LastPos).Get();
  const glm::vec3 endPoint = end ? end->position() : points.back();
  const glm::vec3 turnPoint = turn ? turn->position() : endPoint;

  const auto placement = static_cast<SheepPlacement>(engine::Random::Range(0, 3));
  engine::GameObject* object = engine::Templates::Instantiate(sheepTemplate, activeSheepContainer.Get());
  TutorialSheepController* sheep = object ? object->GetComponent<TutorialSheepController>() : nullptr;
  if (!sheep) {
    // Nothing can walk: give the place back to the house at once.
    if (object) engine::Destroy(object);
    houses->AddRuningSheepToHouseIndex(h);
    throw ShortPointListError(fmt::format("the tutorial sheep template \"{}\" gives no sheep", sheepTemplate));
  }
  engine::Transform* t = object->transform();
  t->SetPosition(t->position() + SpawnOffset(placement));
  object->SetActive(true);
  // The back pointer and the list entry must come before Setup, which picks the sheep's sound
  // delay from the length of this list.
  sheep->flockingController = this;
  activeSheepList.push_back(sheep);

  sheepPath = std::move(points);
  glm::vec3 turning = turnPoint;
  // A draw other than 0 shifts the turn slightly, so sheep bound for the same house don't all turn
  // on one spot.
  if (engine::Random::Range(0, 3) != 0) {
    turning.x += engine::Random::Range(0.0f, kTurningJitter);
    turning.z += engine::Random::Range(0.0f, kTurningJitter);
  }
  sheepPath.push_back(turning);
  sheepPath.push_back(endPoint);
  sheep->Setup(h, sheepPath);
  timePassedAfterSheepProduction = 0.0f;
}

// A sheep not on the list is ignored, so a repeated call cannot enter it into its house twice. The
// tutorial is told last, when the list is already empty and the house has its sheep.
void TutorialFlockingController::RemoveSheep(TutorialSheepController* sheep) {
  auto it = std::find(activeSheepList.begin(), activeSheepList.end(), sheep);
  if (it == activeSheepList.end()) return;
  sheep->gameObject()->SetActive(false);
  activeSheepList.erase(it);
  houses->AddRuningSheepToHouseIndex(sheep->houseIndex);
  if (activeSheepList.empty() && GameController::HasSharedInstance())
    if (TutorialController* tutorial = GameController::SharedInstance().tutorialController.Get())
      tutorial->OnSheepShepherdComplete();
}

// Stops and hides the sheep without going through RemoveSheep, so a reset is not reported as the
// flock having come home.
void TutorialFlockingController::ClearFlock() {
  if (!activeSheepList.empty()) timePassedAfterSheepProduction = 0.0f;
  for (TutorialSheepController* sheep : activeSheepList) {
    sheep->ResetSheep();
    sheep->gameObject()->SetActive(false);
  }
  activeSheepList.clear();
  reset = false;
}

void TutorialFlockingController::Update() {
  if (!initialized_) return;
  if (reset) ClearFlock();
  const float dt = engine::Time::DeltaTime();
  for (std::size_t i = 0; i < activeSheepList.size();) {
    TutorialSheepController* sheep = activeSheepList[i];
    // Written every frame, so one change of doRoaming reaches the whole flock; each sheep acts on
    // it at its next arrival.
    sheep->isRoaming = doRoaming;
    sheep->UpdateSheep(dt);
    if (sheep->expired)
      RemoveSheep(sheep);  // the next sheep now stands at i
    else
      ++i;
  }
  timePassedAfterSheepProduction += dt;
  if (timePassedAfterSheepProduction > kBurstSeconds) placementCount = 0;
}
