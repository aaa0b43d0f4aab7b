/*
 * Moves a dragon through a chain of random behaviours: idling, walking and flying. Initialize
 * resets everything and makes the first draw in AssignNewBehavior; each behaviour then starts a
 * timer that ends in the next draw. isFlying records whether the dragon is in the air, and a
 * behaviour that needs the other height first runs TakOffDelayCr, which starts the behaviour once
 * the height is reached. Walking and flying also run CheckDestinationReached, which hands out new
 * points while isMoving holds.
 */
#include "game/farm/DragonBehaviorHandler.h"

#include <glm/geometric.hpp>

#include "engine/core/Random.h"
#include "engine/objects/GameObject.h"
#include "game/core/GameController.h"
#include "game/farm/DragonStateController.h"
#include "game/progression/IsoMapExpansionController.h"

void DragonBehaviorHandler::Initialize() {
  // A dog shown again on a second visit still runs its last behaviour's routines: they would
  // carry on beside the new ones.
  StopAllCoroutines();
  behaviourRoutine = destinationRoutine = takeOffRoutine = {};
  if (!isInitialized) isInitialized = true;
  destinationPoint = glm::vec3(0.0f);
  isMoving = false;
  isFlying = false;
  currentDestinationIndex = -1;
  // The last visit may have ended in the air; the height has to agree with isFlying, just set to
  // false.
  if (engine::NavMeshAgent* agent = navAgent.Get()) agent->baseOffset = dragonHeightOnGround;
  GameController& game = GameController::SharedInstance();
  if (IsoMapExpansionController* island = game.isoMapExpansionController.Get())
    dragonStateController = island->dragonStateController.Get();
  if (!dragonStateController) dragonStateController = gameObject()->GetComponentInParent<DragonStateController>();
  SetDragonState(dragonDefaultState);
  SetDragonIdle(dragonDefaultState);
  AssignNewBehavior();
}

void DragonBehaviorHandler::AssignNewBehavior() {
  isMoving = false;
  // A draw of 3 or more would start no behaviour and so no timer, and the chain would end:
  // totalAnimationStates must not let one through.
  const int draw = engine::Random::Range(0, totalAnimationStates);
  dragonState = static_cast<DragonStateExpansion>(draw);
  if (draw == 0) DragonIdle();
  else if (draw == 1) DragonWalk();
  else if (draw == 2) DragonFly();
}

void DragonBehaviorHandler::DragonIdle() {
  // A flying dragon lands first, and TakOffDelayCr calls this method again with isFlying false.
  // The behaviour timer starts only then, so landing does not use up idle time.
  if (isFlying) {
    StopCoroutine(takeOffRoutine);
    takeOffRoutine = StartCoroutine(TakOffDelayCr(false, false));
    return;
  }
  const int variant = engine::Random::Range(0, totalIdleStates);
  dragonIdleState = static_cast<DragonIdleAnimations>(variant);
  SetDragonIdle(variant);
  SetDragonState(0);
  if (engine::NavMeshAgent* agent = navAgent.Get()) agent->speed = dragonIdleSpeed;
  StopCoroutine(behaviourRoutine);
  behaviourRoutine = StartCoroutine(DelayInChangingBehaviourCr(idleTimeMinRange, idleTimeMaxRange));
}

void DragonBehaviorHandler::DragonWalk() {
  if (isFlying) {
    StopCoroutine(takeOffRoutine);
    takeOffRoutine = StartCoroutine(TakOffDelayCr(false, true));
    return;
  }
  SetDragonIdle(dragonDefaultState);
  SetDragonState(1);
  AssignDestination();
  if (engine::NavMeshAgent* agent = navAgent.Get()) agent->speed = dragonWalkSpeed;
  StopCoroutine(behaviourRoutine);
  behaviourRoutine = StartCoroutine(DelayInChangingBehaviourCr(walkTimeMinRange, walkTimeMaxRange));
}

void DragonBehaviorHandler::DragonFly() {
  if (!isFlying) {
    DragonTakeOff();
    return;
  }
  // The animator's number for flying is 3, not the 2 that AssignNewBehavior draws.
  SetDragonState(3);
  AssignDestination();
  if (engine::NavMeshAgent* agent = navAgent.Get()) agent->speed = dragonFlySpeed;
  StopCoroutine(behaviourRoutine);
  behaviourRoutine = StartCoroutine(DelayInChangingBehaviourCr(flyTimeMinRange, flyTimeMaxRange));
}

void DragonBehaviorHandler::DragonTakeOff() {
  SetDragonState(dragonDefaultState);
  SetDragonIdle(dragonDefaultState);
  if (engine::NavMeshAgent* agent = navAgent.Get()) agent->speed = dragonIdleSpeed;
  SetDragonState(7);
  StopCoroutine(takeOffRoutine);
  takeOffRoutine = StartCoroutine(TakOffDelayCr(true, false));
}

void DragonBehaviorHandler::DragonLand(bool isWalk) {
  StopCoroutine(takeOffRoutine);
  takeOffRoutine = StartCoroutine(TakOffDelayCr(false, isWalk));
}

void DragonBehaviorHandler::AssignDestination() {
  DragonStateController* manager = dragonStateController.Get();
  // Without points the animation and the behaviour timer still run, but the dragon gets no new
  // place to go.
  if (!manager || manager->destinationPoints.empty()) return;
  currentDestinationIndex = manager->GetNewDestinationIndex(currentDestinationIndex);
  destinationPoint = manager->GetDestination(currentDestinationIndex);
  if (engine::NavMeshAgent* agent = navAgent.Get()) agent->SetDestination(destinationPoint);
  isMoving = true;
  // One arrival check at a time: a new destination replaces the last one's.
  StopCoroutine(destinationRoutine);
  destinationRoutine = StartCoroutine(CheckDestinationReached());
}

void DragonBehaviorHandler::SetDragonState(int value) {
  if (engine::Animator* a = _animatorComp.Get()) a->SetInteger(kStateParameter, value);
}

void DragonBehaviorHandler::SetDragonIdle(int value) {
  if (engine::Animator* a = _animatorComp.Get()) a->SetInteger(kIdleParameter, value);
}

void DragonBehaviorHandler::ResetAnimationState() {
  SetDragonState(dragonDefaultState);
  SetDragonIdle(dragonDefaultState);
}

int DragonBehaviorHandler::GetAnimationState() { return engine::Random::Range(0, totalAnimationStates); }

engine::Routine DragonBehaviorHandler::DelayInChangingBehaviourCr(int min, int max) {
  co_await engine::WaitForSeconds(engine::Random::Range(min, max));
  // The handle is cleared because the next behaviour stops behaviourRoutine before starting its
  // own, and that would be this routine, still running.
  behaviourRoutine = {};
  AssignNewBehavior();
}

engine::Routine DragonBehaviorHandler::TakOffDelayCr(bool isTakingOff, bool isWalk) {
  co_await engine::WaitForSeconds(destinationReachedDelay);
  // Twenty steps of 0.1 move the dragon 2 units up or down. The exact height is set afterwards,
  // which removes rounding drift and any difference from the configured heights.
  for (int step = 0; step < 20; ++step) {
    if (engine::NavMeshAgent* agent = navAgent.Get()) agent->baseOffset += isTakingOff ? 0.1f : -0.1f;
    co_await engine::WaitForSeconds(takeOffDelay);
  }
  takeOffRoutine = {};
  engine::NavMeshAgent* agent = navAgent.Get();
  if (isTakingOff) {
    if (agent) agent->baseOffset = dragonHeightToFly;
    isFlying = true;
    DragonFly();
  } else {
    if (agent) agent->baseOffset = dragonHeightOnGround;
    isFlying = false;
    ResetAnimationState();
    if (isWalk) DragonWalk();
    else DragonIdle();
  }
}

engine::Routine DragonBehaviorHandler::CheckDestinationReached() {
  while (isMoving) {
    co_await engine::WaitForSeconds(destinationReachedDelay);
    if (!isMoving) break;
    engine::NavMeshAgent* agent = navAgent.Get();
    if (!agent) continue;
    // Arrival needs a finished path search, a remaining distance within the stopping distance, and
    // an agent that has no path or stands still. Distance alone would also count a dragon still
    // gliding in.
    const bool stopped = !agent->hasPath() || glm::length(agent->velocity()) == 0.0f;
    if (!agent->pathPending() && agent->remainingDistance() <= agent->stoppingDistance && stopped) {
      // Cleared first, because AssignDestination stops destinationRoutine and would otherwise stop
      // this routine in the middle of the call.
      destinationRoutine = {};
      AssignDestination();
      co_return;
    }
  }
  destinationRoutine = {};
}
