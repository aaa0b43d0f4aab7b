#pragma once
// One island dog: it idles, walks or flies (with a take-off before flight and a landing
// after it), each behaviour held for a drawn time, going from random destination point to
// random destination point on the navigation mesh while it walks or flies.

#include <glm/vec3.hpp>

#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/objects/Routine.h"

class DragonStateController;

enum class DragonStateExpansion { Idle, walk, fly };
enum class DragonIdleAnimations { Yaw, Search, Smell };

class DragonBehaviorHandler : public engine::Component {
 public:
  static constexpr const char* kStateParameter = "dragonState";
  static constexpr const char* kIdleParameter = "idle";

  // Stops this dog's routines, resets it on the ground and draws a behaviour.
  void Initialize();
  void AssignNewBehavior();
  void DragonIdle();
  void DragonWalk();
  void DragonFly();
  void DragonTakeOff();
  void DragonLand(bool isWalk);
  void AssignDestination();
  void SetDragonState(int value);
  void SetDragonIdle(int value);
  void ResetAnimationState();
  int GetAnimationState();
  engine::Routine DelayInChangingBehaviourCr(int min, int max);
  engine::Routine TakOffDelayCr(bool isTakingOff, bool isWalk);
  engine::Routine CheckDestinationReached();

  engine::Handle<engine::Animator> _animatorComp;
  engine::Handle<engine::NavMeshAgent> navAgent;
  bool isMoving = false;
  bool isFlying = false;
  float dragonWalkSpeed = 2.0f;
  float dragonFlySpeed = 4.5f;
  float dragonTakeOffSpeed = 8.0f;
  float dragonIdleSpeed = 0.0f;
  float dragonHeightToFly = 2.0f;
  float dragonHeightOnGround = 0.0f;
  int flyTimeMinRange = 20, flyTimeMaxRange = 40;
  int walkTimeMinRange = 20, walkTimeMaxRange = 40;
  int idleTimeMinRange = 5, idleTimeMaxRange = 8;
  int currentDestinationIndex = -1;
  int totalAnimationStates = 3;
  int totalIdleStates = 3;
  int dragonDefaultState = -1;
  glm::vec3 destinationPoint{0.0f};
  bool isInitialized = false;
  DragonStateExpansion dragonState = DragonStateExpansion::Idle;
  DragonStateExpansion previousState = DragonStateExpansion::Idle;
  DragonIdleAnimations dragonIdleState = DragonIdleAnimations::Yaw;
  DragonIdleAnimations dragonPreviousIdleState = DragonIdleAnimations::Yaw;
  float destinationReachedDelay = 0.5f;  // seconds between arrival checks
  float takeOffDelay = 0.1f;             // seconds between the steps of a climb or landing
  engine::Handle<DragonStateController> dragonStateController;

 private:
  // The behaviour timer and the destination check; one of each runs at a time.
  engine::RoutineHandle behaviourRoutine;
  engine::RoutineHandle destinationRoutine;
  engine::RoutineHandle takeOffRoutine;
};
