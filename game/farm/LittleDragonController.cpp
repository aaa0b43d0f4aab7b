/*
 * Moves the farm dog and decides what it does, through three loops that share dragonState and the
 * flags. Update steers towards dragonTargetPosition and on arrival calls
 * DragonReachedTargetPosition, which sets the next target or stage for the current state. The
 * state routine counts stateTimeRemaining down and lets DragonStateChanger pick a new state. The
 * sheep check starts and ends chases, during which the state routine is stopped. Initialize must
 * come first, since it finds the anchors; BackToCaveFront later leads the dog stage by stage into
 * the cave, where Reset hands it over to be destroyed.
 */
#include "game/farm/LittleDragonController.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include <glm/geometric.hpp>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Rotation.h"
#include "engine/objects/GameObject.h"
#include "game/core/GameController.h"
#include "game/farm/FactoryController.h"
#include "game/farm/FlockingController.h"
#include "game/farm/IsoController.h"
#include "game/farm/LittleDragonCaveController.h"
#include "game/farm/LittleDragonPositions.h"
#include "game/farm/SheepController.h"
#include "game/farm/TutorialController.h"
#include "game/farm/TutorialFlockingController.h"
#include "game/farm/TutorialSheepController.h"
#include "game/ui/SoundController.h"

namespace {

// Throws with the anchor's name, so a scene that lacks one shows which.
glm::vec3 PositionOf(const engine::Handle<engine::Transform>& anchor, const char* name) {
  if (engine::Transform* t = anchor.Get()) return t->position();
  throw MissingReferenceError(std::string("LittleDragonPositions.") + name);
}

}  // namespace

// --- Set-up ---------------------------------------------------------------------------------

void LittleDragonController::Start() { Initialize(); }

// The cave calls this right after making the dog, and Start calls it as well, so it puts the dog
// back at the cave, on the ground, with no state time left. That zero matters: the state routine's
// first step then changes state at once and turns the dog idle.
void LittleDragonController::Initialize() {
  selectedWalkArea = 0;
  walkAreaIndex = 0;
  isDragonTakeOff = isTakingOff = pauseMoving = disableTragonTap = false;
  animationIsRunning = disableDragon = canChangeDragon = isDragonLanding = false;
  stateTimeRemaining = 0.0f;
  isDragonOnGround = true;
  dragonSpeed = dragonWalkSpeed;

  gameController = &GameController::SharedInstance();
  // Without a farm the handle stays empty, and the sheep check then finds nothing to chase.
  if (gameController->isoController) factoryController = gameController->isoController->factoryController.Get();
  engine::GameObject* anchors = engine::GameObject::Find(kPositionsObject);
  LittleDragonPositions* positions = anchors ? anchors->GetComponent<LittleDragonPositions>() : nullptr;
  if (!positions) throw MissingReferenceError(kPositionsObject);
  dragonPositions = positions;
  if (!dragon) dragon = transform();

  engine::Transform* cave = positions->dragonCave.Get();
  if (!cave) throw MissingReferenceError("LittleDragonPositions.dragonCave");
  dragon->SetPosition(cave->position());
  dragon->SetRotation(cave->rotation());
  dragonFlyHeight = PositionOf(positions->flyCenterPosition, "flyCenterPosition").y;
  ComeOutFromCave();
}

void LittleDragonController::ComeOutFromCave() {
  dragonState = DragonState::ComeToCaveFront;
  dragonSpeed = dragonWalkSpeed;
  minDistance = 0.5f;
  SetAnimInt(kStateParameter, kAnimWalk);
  dragonTargetPosition = PositionOf(dragonPositions->caveFront, "caveFront");
  isMoving = true;
}

// --- Small helpers ----------------------------------------------------------------------------

bool LittleDragonController::TutorialMode() const {
  return gameController ? gameController->IsTutorialMode : GameController::SharedInstance().IsTutorialMode;
}

void LittleDragonController::SetAnimInt(const char* name, int value) {
  if (engine::Animator* a = dragonAnimator.Get()) a->SetInteger(name, value);
}

void LittleDragonController::SetAnimSpeed(float speed) {
  if (engine::Animator* a = dragonAnimator.Get()) a->speed = speed;
}

void LittleDragonController::Bark() { SoundController::PlayDogBarkSound(transform()->position()); }

int LittleDragonController::WalkAreaCount() const {
  LittleDragonPositions* p = dragonPositions.Get();
  return p ? static_cast<int>(p->walkCenterPosition.size()) : 0;
}

glm::vec3 LittleDragonController::WalkAreaCenter(int index) const {
  LittleDragonPositions* p = dragonPositions.Get();
  const int count = WalkAreaCount();
  // An index outside the list or an empty entry throws. The -1 that marks the cave door on the way
  // home is not looked up here.
  if (!p || index < 0 || index >= count || !p->walkCenterPosition[std::size_t(index)])
    throw std::out_of_range("LittleDragonPositions.walkCenterPosition has no walk area " + std::to_string(index) +
                            " (it holds " + std::to_string(count) + ")");
  return p->walkCenterPosition[std::size_t(index)]->position();
}

// --- Movement -------------------------------------------------------------------------------

void LittleDragonController::Update() { DragonMovement(engine::Time::DeltaTime()); }

void LittleDragonController::DragonMovement(float deltaTime) {
  // delayBeforeMoving holds the dog in place while isMoving stays true, so its animation can play
  // before it sets off.
  if (!isMoving || delayBeforeMoving > 0.0f) return;
  engine::Transform* t = dragon ? dragon.Get() : transform();
  if (isTakingOff) {
    t->SetPosition(t->position() + t->up() * (dragonSpeed * deltaTime));
  } else {
    // The dog goes where its nose points and only turns towards the target, so its path curves.
    // rotationDamp sets how fast it turns: with 2 and a frame of 0.05 s it covers a tenth of the
    // remaining turn.
    t->SetPosition(t->position() + t->forward() * (dragonSpeed * deltaTime));
    const glm::quat current = t->rotation();
    const glm::quat look = engine::Rotation::LookRotation(dragonTargetPosition - t->position(), glm::vec3(0, 1, 0), current);
    t->SetRotation(engine::Rotation::Slerp(current, look, deltaTime * rotationDamp));
  }

  const glm::vec3 at = t->position();
  if (!isChasingDelver) {
    const float d = glm::distance(at, dragonTargetPosition);
    if (d <= minDistanceOffset) rotationDamp = 3.0f;
    // A climb goes straight up, so the height test also ends a take-off that a long frame has
    // carried past the target by more than minDistance.
    if (d < minDistance || (dragonState == DragonState::TakeOff && at.y > dragonTargetPosition.y))
      DragonReachedTargetPosition();
    return;
  }

  engine::Transform* sheep = delver.Get();
  LittleDragonPositions* p = dragonPositions.Get();
  if (!sheep || !p) return;  // the sheep check ends a chase whose sheep is gone
  const glm::vec3 centre = PositionOf(p->dragonChaseDelverCenterPosition, "dragonChaseDelverCenterPosition");
  const glm::vec3 aim = sheep->position() + glm::vec3(0.0f, dragonHeightOnChasing, 0.0f);
  glm::vec3 offset = aim - centre;
  const float length = glm::length(offset);
  // Pulls the aim point back to the edge of the chase radius along the same line: at twice the
  // radius the offset is halved, and inside it nothing changes.
  if (length > kChaseRadius) offset *= kChaseRadius / length;
  const glm::vec3 point = centre + offset;
  // The sheep has left the chase circle and the dog has caught up with its edge.
  if (glm::distance(at, point) < 0.5f && glm::distance(aim, point) > 0.3f) {
    // Inside the radius point equals aim, so their distance is 0 and the chase goes on. A sheep
    // 0.2 past the edge is still followed; at 0.5 past, with the dog less than 0.5 from the edge
    // point, the chase ends.
    DelverEnteredToTheMine();
    return;
  }
  rotationDamp = 2.0f;
  // Until it is this close the dog keeps the approach speed set by StartChasing. From here it
  // takes the chase speed and turns more gently; the speed stays even if the gap opens again,
  // while the turning rate goes back to 2.
  if (glm::distance(at, point) <= minDistanceOnDelver) {
    dragonSpeed = TutorialMode() ? dragonSpeedOnChasingIntutorial : dragonSpeedOnChasing;
    rotationDamp = 0.3f;
  }
  dragonTargetPosition = point;
}

void LittleDragonController::WalkArrival(int areas) {
  isDragonOnGround = true;
  const glm::vec2 u = engine::Random::InsideUnitCircle();
  // A draw of 0 keeps the dog in its present area with a new point. Otherwise walkAreaIndex moves
  // one step towards selectedWalkArea, so the dog passes through the areas between: from 0 with 3
  // selected it goes to 1, 2 and 3, and only then is a new area selected.
  if (engine::Random::Range(0, 3) != 0) {
    if (walkAreaIndex == selectedWalkArea) selectedWalkArea = engine::Random::Range(0, areas);
    if (walkAreaIndex > selectedWalkArea) walkAreaIndex -= 1;
    else if (walkAreaIndex < selectedWalkArea) walkAreaIndex += 1;
  }
  dragonTargetPosition = WalkAreaCenter(walkAreaIndex) + glm::vec3(5.0f * u.x, 0.0f, 5.0f * u.y);
}

// Serves both the start of a flight, through DragonFly, and each later arrival, so the dog keeps
// flying between random points within 15 units of the flight centre until its state changes.
void LittleDragonController::FlyArrival() {
  isDragonOnGround = false;
  dragonSpeed = dragonFlySpeed;
  rotationDamp = 2.0f;
  minDistance = 2.0f;
  const glm::vec2 u = engine::Random::InsideUnitCircle();
  dragonTargetPosition = PositionOf(dragonPositions->flyCenterPosition, "flyCenterPosition") +
                         glm::vec3(15.0f * u.x, 0.0f, 15.0f * u.y);
  SetAnimInt(kStateParameter, kAnimFly);
}

// DragonWalk, DragonFly, DragonTakeOff and BackToCaveFront also call this directly to get a
// state's first target, so a branch can run without the dog having reached any point.
void LittleDragonController::DragonReachedTargetPosition() {
  LittleDragonPositions& p = *dragonPositions;
  switch (dragonState) {
    case DragonState::ComeToCaveFront: {
      StartStateMachine();  // its first step turns the dog idle
      // From here a new choice can send the dog home at once. An earlier one has only set
      // requestToChangeDragon, which is read below outside the tutorial.
      canChangeDragon = true;
      Bark();
      if (TutorialMode()) {
        pauseStateMachineTimer = true;  // idle at the cave front until the tutorial wakes it
        return;
      }
      StartCheckDelver();
      LittleDragonCaveController* cave = gameController ? gameController->littleDragonCaveController.Get() : nullptr;
      if (cave && cave->requestToChangeDragon) BackToCaveFront();
      return;
    }
    case DragonState::WanderWalk: {
      int areas;
      // isDragonOnGround tells a walk from a landing. After a flight it is false, so the first
      // walk target is reached by flying; WalkArrival then sets it true, and the next arrival
      // counts as touchdown.
      if (isDragonOnGround) {
        isDragonLanding = false;
        if (isStartChasing) {
          ResetStateBeforeChansing();
          return;
        }
        // Taps were switched off for the landing and come back 2 seconds after touchdown.
        if (disableTragonTap) StartCoroutine(DisableDragonTapForTime(2.0f));
        dragonSpeed = dragonWalkSpeed;
        rotationDamp = 2.0f;
        minDistance = 2.0f;
        SetAnimInt(kStateParameter, kAnimWalk);
        areas = WalkAreaCount();
      } else {
        isDragonLanding = true;
        disableTragonTap = true;
        rotationDamp = 2.0f;
        dragonSpeed = dragonFlySpeed * 1.3f;
        minDistance = 1.5f;
        SetAnimInt(kStateParameter, kAnimFly);
        areas = 3;
      }
      WalkArrival(areas);
      return;
    }
    case DragonState::WanderFly:
      FlyArrival();
      return;
    case DragonState::TakeOff:
      // The first call starts the climb and the second, at its top, ends it. isDragonTakeOff tells
      // them apart, and DragonFly clears it for the next take-off.
      if (isDragonTakeOff) {
        isTakingOff = false;
        delayBeforeMoving = 0.5f;
        StartCoroutine(Delay());
        if (isStartChasing) StartChasing();
        else DragonFly();
      } else {
        isDragonTakeOff = true;
        minDistance = 2.0f;
        dragonSpeed = dragonTakeOffSpeed;
        isTakingOff = true;
        dragonTargetPosition = transform()->position() + glm::vec3(0.0f, TutorialMode() ? tutorialTakeOffPos : takeOffYPos, 0.0f);
      }
      return;
    case DragonState::BackToCaveFront:
      // The state the dog was in when called home picks its route, since dragonState itself now
      // reads BackToCaveFront.
      switch (previousState) {
        case DragonState::TakeOff:
          isDragonTakeOff = true;
          SetAnimInt(kStateParameter, kAnimFly);
          // A dog called home in mid-climb heads for the cave door first and, on the next arrival,
          // with isTakingOff now false, for the cave itself. The flag is therefore cleared only
          // after this test.
          if (isTakingOff) {
            dragonTargetPosition = PositionOf(p.caveDoorPosition, "caveDoorPosition");
          } else {
            dragonTargetPosition = PositionOf(p.dragonCave, "dragonCave");
            dragonState = DragonState::BackToCave;
            StopStateMachine();
          }
          isTakingOff = false;
          return;
        case DragonState::WanderFly:
          minDistance = 1.5f;
          // Holds only on the first call for a dog taken off a chase, because BackToCaveFront
          // clears the flag just afterwards. Such a dog passes the flight centre, then the door,
          // then the cave.
          if (isChasingDelver) {
            dragonTargetPosition = PositionOf(p.flyCenterPosition, "flyCenterPosition");
          } else if (isDragonOnGround) {
            dragonTargetPosition = PositionOf(p.dragonCave, "dragonCave");
            dragonState = DragonState::BackToCave;
            StopStateMachine();
          } else {
            dragonTargetPosition = PositionOf(p.caveDoorPosition, "caveDoorPosition");
            isDragonOnGround = true;  // the next arrival goes into the cave
          }
          return;
        case DragonState::Sleeping:
          delayBeforeMoving = 3.0f;  // the dog wakes first
          StartCoroutine(Delay());
          [[fallthrough]];
        default:
          // Storing WanderWalk makes later arrivals skip the Sleeping case, so the 3-second
          // wake-up wait happens once.
          previousState = DragonState::WanderWalk;
          SetAnimInt(kStateParameter, isDragonLanding ? kAnimFly : kAnimWalkHome);
          isDragonLanding = false;
          // The walk home goes area by area. From area 2 the stages are the centres of 1 and 0,
          // then the door with the index at -1, then the cave.
          if (walkAreaIndex == 0) {
            dragonTargetPosition = PositionOf(p.caveDoorPosition, "caveDoorPosition");
            walkAreaIndex = -1;
          } else if (walkAreaIndex < 0) {
            StopStateMachine();
            dragonTargetPosition = PositionOf(p.dragonCave, "dragonCave");
            dragonState = DragonState::BackToCave;
          } else {
            walkAreaIndex -= 1;
            dragonTargetPosition = WalkAreaCenter(walkAreaIndex);
          }
          return;
      }
    case DragonState::BackToCave:
      Reset();
      return;
    default:
      return;
  }
}

// --- The state routine ----------------------------------------------------------------------

void LittleDragonController::StartStateMachine() {
  // Stopping first keeps a single routine running; two would count stateTimeRemaining down twice
  // as fast.
  StopStateMachine();
  dragonStateMachineRoutine = StartCoroutine(DragonStateMachine());
}

void LittleDragonController::StopStateMachine() {
  if (dragonStateMachineRoutine) StopCoroutine(dragonStateMachineRoutine);
  dragonStateMachineRoutine = {};
}

// A state lasts its set time plus the second waited after the change: with 3 set, the routine
// waits 1 second and then makes six half-second steps, so the next change comes after about 4.
// While pauseStateMachineTimer is set the steps repeat without counting.
engine::Routine LittleDragonController::DragonStateMachine() {
  while (!disableDragon) {
    while (stateTimeRemaining > 0.0f) {
      DragonAnimationStateChange();
      co_await engine::WaitForSeconds(0.5);
      if (!pauseStateMachineTimer) stateTimeRemaining -= 0.5f;
    }
    // A tap's animation lasts until the countdown runs out; from here the dog can react to taps
    // again.
    animationIsRunning = false;
    if (!disableDragon) DragonStateChanger();
    co_await engine::WaitForSeconds(1.0);
  }
}

void LittleDragonController::DragonAnimationStateChange() {
  if (dragonState == DragonState::Idle) SetAnimInt(kIdleParameter, engine::Random::Range(0, 3));
}

void LittleDragonController::ResetAnimationState() {
  SetAnimInt(kTapParameter, 0);
  SetAnimInt(kStateParameter, kAnimRest);
}

void LittleDragonController::DragonStateChanger() {
  ResetAnimationState();
  switch (dragonState) {
    case DragonState::Idle:
      // With a chase waiting the dog takes off whatever the draw, since chases are flown.
      if (engine::Random::Range(0, 2) == 1 && !isStartChasing) {
        delayBeforeMoving = 0.5f;
        StartCoroutine(Delay());
        DragonWalk();
      } else {
        delayBeforeMoving = 1.0f;
        StartCoroutine(Delay());
        DragonTakeOff();
      }
      return;
    case DragonState::ComeToCaveFront:
      DragonIdle();
      return;
    case DragonState::WanderWalk:
    case DragonState::Sleeping: {
      if (dragonState == DragonState::Sleeping) {
        delayBeforeMoving = 3.0f;
        StartCoroutine(Delay());
      }
      const int draw = engine::Random::Range(0, 4);
      // A waiting chase takes this branch too, whatever the draw. The 1-second wait is only for a
      // walking dog, as a sleeping one was already given 3.
      if (draw == 0 || isStartChasing) {
        if (dragonState == DragonState::WanderWalk) {
          delayBeforeMoving = 1.0f;
          StartCoroutine(Delay());
        }
        DragonTakeOff();
      } else if (draw == 1) {
        DragonIdle();
      } else if (draw == 2) {
        DragonWalk();
      } else {
        DragonSleep();
      }
      return;
    }
    case DragonState::WanderFly:
      if (engine::Random::Range(0, 2) == 1) DragonWalk();
      else DragonFly();
      return;
    default:
      return;  // asked again every second until the state changes
  }
}

void LittleDragonController::DragonIdle() {
  dragonState = DragonState::Idle;
  isMoving = false;
  stateTimeRemaining = float(engine::Random::Range(idleTimeMinRange, idleTimeMaxRange));
  DragonAnimationStateChange();
  SetAnimInt(kStateParameter, kAnimIdle);
}

void LittleDragonController::DragonWalk() {
  dragonState = DragonState::WanderWalk;
  isMoving = true;
  DragonReachedTargetPosition();
  stateTimeRemaining = float(engine::Random::Range(walkTimeMinRange, walkTimeMaxRange));
}

void LittleDragonController::DragonFly() {
  isDragonTakeOff = false;
  dragonState = DragonState::WanderFly;
  isMoving = true;
  DragonReachedTargetPosition();
  stateTimeRemaining = float(engine::Random::Range(flyTimeMinRange, flyTimeMaxRange));
}

void LittleDragonController::DragonSleep() {
  dragonState = DragonState::Sleeping;
  isMoving = false;
  stateTimeRemaining = float(engine::Random::Range(sleepTimeMinRange, sleepTimeMaxRange));
  SetAnimInt(kStateParameter, kAnimSleep);
}

void LittleDragonController::DragonTakeOff() {
  dragonState = DragonState::TakeOff;
  isMoving = true;
  SetAnimInt(kStateParameter, kAnimTakeOff);
  stateTimeRemaining = float(takeOffTime);
  Bark();
  DragonReachedTargetPosition();
}

// Counts the wait down in half-second steps, so 0.5 takes one and 3.0 takes six. Set
// delayBeforeMoving before starting this routine, which ends at once on 0; a wait set with no
// Delay running would hold the dog still.
engine::Routine LittleDragonController::Delay() {
  while (delayBeforeMoving > 0.0f) {
    co_await engine::WaitForSeconds(0.5);
    delayBeforeMoving -= 0.5f;
  }
}

engine::Routine LittleDragonController::DisableDragonTapForTime(float seconds) {
  disableTragonTap = true;
  co_await engine::WaitForSeconds(seconds);
  disableTragonTap = false;
}

engine::Routine LittleDragonController::ResetDragonTapAnimationState() {
  co_await engine::WaitForSeconds(1.0);
  SetAnimInt(kTapParameter, 0);
  dragonSpeed = dragonFlySpeed;
}

// --- Chasing sheep --------------------------------------------------------------------------

void LittleDragonController::StartCheckDelver() {
  StopCheckDelver();
  checkDelverRoutine = StartCoroutine(CheckDelver());
}

void LittleDragonController::StopCheckDelver() {
  if (checkDelverRoutine) StopCoroutine(checkDelverRoutine);
  checkDelverRoutine = {};
}

engine::Routine LittleDragonController::CheckDelver() {
  while (true) {
    // Ending a finished chase comes before looking for a new one, so the dog can turn to another
    // sheep in the same pass. Otherwise isStartChasing would make ChaseDelver return.
    if (isChasingDelver) {
      engine::Transform* sheep = delver.Get();
      // Gone or inactive: the sheep has entered its shearing centre.
      if (!sheep || !sheep->gameObject()->activeInHierarchy()) DelverEnteredToTheMine();
    }
    if (FactoryController* factory = factoryController.Get(); factory && factory->GetActiveSheepCount() > 0) ChaseDelver();
    co_await engine::WaitForSeconds(1.0);
  }
}

void LittleDragonController::ChaseDelver() {
  if (isStartChasing) return;
  // A flying dog starts the chase straight away. One on the ground is first brought to rest; its
  // state routine then makes it take off, and the chase starts at the top of the climb.
  if (dragonState == DragonState::WanderFly) {
    isStartChasing = true;
    disableTragonTap = true;
    delver = GetDelverObject();
    StartChasing();
  } else if (!isDragonLanding) {  // a landing dog waits until it is down
    isStartChasing = true;
    disableTragonTap = true;
    delver = GetDelverObject();
    ResetStateBeforeChansing();
  }
}

// Picks the last sheep in the active list, in the tutorial from the tutorial's own flock. On null
// the chase has no sheep to follow, and the sheep check ends it on a later pass.
engine::Transform* LittleDragonController::GetDelverObject() const {
  FactoryController* factory = factoryController.Get();
  if (!factory) return nullptr;
  const std::vector<SheepController*>* list = nullptr;
  if (TutorialMode()) {
    TutorialFlockingController* flock = factory->tutorialFlockingController.Get();
    if (!flock || flock->ActiveSheepList().empty() || !flock->ActiveSheepList().back()) return nullptr;
    return flock->ActiveSheepList().back()->body.Get();
  }
  if (FlockingController* flock = factory->flockingController.Get()) {
    list = &flock->activeSheepList;
  }
  if (!list || list->empty() || !list->back()) return nullptr;
  return list->back()->body.Get();
}

void LittleDragonController::ResetStateBeforeChansing() {
  // A climbing dog carries on, as the end of its take-off sees isStartChasing. Any other rests for
  // 1 second of state time, two steps of the routine, before DragonStateChanger sends it up.
  if (dragonState != DragonState::TakeOff) {
    stateTimeRemaining = 1.0f;
    SetAnimInt(kStateParameter, kAnimRest);
    isMoving = false;
  }
  isStartChasing = true;
}

void LittleDragonController::StartChasing() {
  isDragonOnGround = false;
  isChasingDelver = true;
  if (TutorialMode() && gameController && gameController->tutorialController)
    gameController->tutorialController->DragonCameUpOnDelvers();
  // Half animation speed for the chase; DelverEnteredToTheMine and BackToCaveFront set it back to
  // 1.
  SetAnimSpeed(0.5f);
  isMoving = true;
  dragonState = DragonState::WanderFly;
  dragonSpeed = dragonSpeedWhileGoingToChase;
  SetAnimInt(kStateParameter, kAnimFly);
  // The state timer must not pick a walk or a random flight during the chase. It starts again once
  // a chase ends with no sheep left.
  StopStateMachine();
}

void LittleDragonController::DelverEnteredToTheMine() {
  isChasingDelver = isStartChasing = pauseMoving = disableTragonTap = followDelverRotation = false;
  SetAnimSpeed(1.0f);
  FactoryController* factory = factoryController.Get();
  // With sheep still active the dog stays in WanderFly without its state routine, and the sheep
  // check starts the next chase. Otherwise DragonFly comes first, so that the routine starts with
  // flight time on the clock and does not change state at once.
  if (!factory || factory->GetActiveSheepCount() <= 0) {
    DragonFly();
    StartStateMachine();
  }
}

void LittleDragonController::StartChasingDelverinTutorial() {
  // Undoes the pause set at the cave front and starts the sheep check that was skipped there in
  // the tutorial.
  pauseStateMachineTimer = false;
  StartCheckDelver();
}

// --- Going home -----------------------------------------------------------------------------

void LittleDragonController::BackToCaveFront() {
  previousState = dragonState;
  dragonState = DragonState::BackToCaveFront;
  canChangeDragon = false;
  // Stopped so that no new chase pulls the dog off its way home.
  StopCheckDelver();
  SetAnimSpeed(1.0f);
  isStartChasing = followDelverRotation = pauseMoving = false;
  disableTragonTap = true;
  minDistance = 1.0f;
  dragonSpeed = dragonRunSpeed;
  rotationDamp = 5.0f;
  // Must run before isChasingDelver is cleared, because the route of a chasing dog depends on it.
  // isMoving is set last for a dog that was idle or asleep.
  DragonReachedTargetPosition();
  isChasingDelver = false;
  isMoving = true;
}

void LittleDragonController::Reset() {
  isMoving = false;
  // Lets the state routine's loop end. The call to the cave comes last, as it has this dog's
  // object destroyed and brings out the next one.
  disableDragon = true;
  canChangeDragon = true;
  ResetAnimationState();
  LittleDragonCaveController* cave = gameController ? gameController->littleDragonCaveController.Get() : nullptr;
  if (cave) cave->DragonBackToCave();
}

// --- Taps -----------------------------------------------------------------------------------

void LittleDragonController::LittleDragonTap() {
  if (disableTragonTap || animationIsRunning) {
    // During a chase, or while one is waiting to start, an ignored tap still gives a bark; at
    // other times it gives nothing.
    if (isChasingDelver || isStartChasing) Bark();
    return;
  }
  Bark();
  switch (dragonState) {
    case DragonState::Idle:
      animationIsRunning = true;
      SetAnimInt(kTapParameter, 2);
      // Replaces the remaining state time, so the dog stays for the tap animation, 3 seconds of
      // countdown here and 4.5 on a walk, before it changes state.
      stateTimeRemaining = 3.0f;
      return;
    case DragonState::WanderWalk:
      animationIsRunning = true;
      SetAnimInt(kTapParameter, 1);
      SetAnimInt(kWalkEmotionParameter, engine::Random::Range(1, 3));
      isMoving = false;
      stateTimeRemaining = 4.5f;
      return;
    case DragonState::WanderFly:
      // A tapped flight keeps its state and timer; ResetDragonTapAnimationState puts the speed
      // back after 1 second.
      dragonSpeed *= 1.8f;
      SetAnimInt(kFlyEmotionParameter, 3);
      SetAnimInt(kTapParameter, 3);
      StartCoroutine(ResetDragonTapAnimationState());
      return;
    case DragonState::Sleeping:
      animationIsRunning = true;
      SetAnimInt(kStateParameter, kAnimRest);
      // No time left ends the sleep: the state routine draws a new state at its next step, which
      // may be sleep again.
      stateTimeRemaining = 0.0f;
      return;
    default:
      return;
  }
}
