#pragma once
// The farm dog: a component on each farm-dog template. It steers its own transform towards
// a target point (no navigation mesh): out of the cave to the cave front, then idling,
// walking from walk area to walk area, flying in circles, sleeping, and, whenever sheep
// run, taking off to fly after the last sheep that set off. Sent home by the cave, it walks
// back area by area (or flies) through the cave door into the cave.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/anim/Animator.h"
#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/objects/Routine.h"
#include "engine/objects/Transform.h"
#include "game/farm/DragonState.h"

class FactoryController;
class GameController;
class LittleDragonPositions;

class LittleDragonController : public engine::Component {
 public:
  // The scene object that holds the anchors.
  static constexpr const char* kPositionsObject = "DragonTargetPositions";
  // Animator parameters and the values of "dragonState".
  static constexpr const char* kStateParameter = "dragonState";
  static constexpr const char* kIdleParameter = "idle";
  static constexpr const char* kTapParameter = "dragonTap";
  static constexpr const char* kWalkEmotionParameter = "walkEmotion";
  static constexpr const char* kFlyEmotionParameter = "flyEmotion";
  enum AnimState { kAnimRest = -1, kAnimIdle = 0, kAnimWalk = 1, kAnimFly = 3, kAnimSleep = 6, kAnimTakeOff = 7, kAnimWalkHome = 8 };


  // --- Called from outside ----------------------------------------------------------------
  // Resets the dog, places it in the cave and sends it to the cave front. Run by the cave's
  // StartDragon and again by the dog's own Start; both do the same.
  void Initialize();
  // The way home, when the cave has a new choice.
  void BackToCaveFront();
  // Wakes the dog at the cave front in the tutorial: the state time runs and sheep are chased.
  void StartChasingDelverinTutorial();
  // A tap on the dog (LittleDragonTap).
  void LittleDragonTap();

  // --- Inner steps (public for the fixtures) ----------------------------------------------
  void ComeOutFromCave();
  void DragonMovement(float deltaTime);
  void DragonReachedTargetPosition();
  engine::Routine DragonStateMachine();
  void DragonStateChanger();
  void DragonIdle();
  void DragonWalk();
  void DragonFly();
  void DragonSleep();
  void DragonTakeOff();
  void DragonAnimationStateChange();
  void ResetAnimationState();
  engine::Routine Delay();
  engine::Routine DisableDragonTapForTime(float seconds);
  engine::Routine ResetDragonTapAnimationState();
  engine::Routine CheckDelver();
  void ChaseDelver();
  engine::Transform* GetDelverObject() const;
  void StartChasing();
  void ResetStateBeforeChansing();
  void DelverEnteredToTheMine();
  void Reset();
  // Starts the state routine (stopping a running one) and keeps its handle.
  void StartStateMachine();
  void StopStateMachine();
  void StartCheckDelver();
  void StopCheckDelver();
  // The centre of walk area `index`; throws std::out_of_range naming the list when the
  // scene's list is short.
  glm::vec3 WalkAreaCenter(int index) const;
  int WalkAreaCount() const;

  // --- Fields -----------------------------------------------------------------------------
  engine::Handle<LittleDragonPositions> dragonPositions;
  engine::Handle<engine::Animator> dragonAnimator;
  DragonState dragonState = DragonState::Idle;
  DragonState previousState = DragonState::Idle;
  glm::vec3 dragonTargetPosition{0.0f};
  bool isMoving = false;
  int walkAreaIndex = 0;
  engine::Handle<engine::Transform> dragon;
  float dragonSpeed = 0.0f;
  float rotationDamp = 0.5f;
  float stateTimeRemaining = 0.0f;
  float minDistance = 0.0f;
  float minDistanceOffset = 5.0f;
  float dragonFlyHeight = 0.0f;
  bool disableDragon = false;
  float delayBeforeMoving = 0.0f;
  bool isDragonOnGround = true;
  bool isDragonLanding = false;
  bool isDragonTakeOff = false;
  float takeOffYPos = 12.0f;
  float tutorialTakeOffPos = 8.0f;
  bool isTakingOff = false;
  bool pauseMoving = false;
  bool disableTragonTap = false;
  bool animationIsRunning = false;
  engine::RoutineHandle dragonStateMachineRoutine;
  engine::RoutineHandle checkDelverRoutine;
  int selectedWalkArea = 0;
  float dragonWalkSpeed = 2.0f;
  float dragonFlySpeed = 4.5f;
  float dragonTakeOffSpeed = 8.0f;
  float dragonRunSpeed = 4.0f;
  int takeOffTime = 10;
  int flyTimeMinRange = 20, flyTimeMaxRange = 40;
  int walkTimeMinRange = 20, walkTimeMaxRange = 40;
  int sleepTimeMinRange = 10, sleepTimeMaxRange = 15;
  int idleTimeMinRange = 5, idleTimeMaxRange = 8;
  bool isChasingDelver = false;
  bool isStartChasing = false;
  float dragonHeightOnChasing = 2.0f;
  float minDistanceOnDelver = 1.0f;
  float dragonSpeedWhileGoingToChase = 5.5f;
  float dragonSpeedOnChasing = 1.85f;
  float dragonSpeedOnChasingIntutorial = 3.0f;
  engine::Handle<FactoryController> factoryController;
  GameController* gameController = nullptr;
  bool canChangeDragon = false;
  bool pauseStateMachineTimer = false;
  bool isTutorialMode = false;
  engine::Handle<engine::Transform> delver;
  bool followDelverRotation = false;

  // The radius of the chase circle around dragonChaseDelverCenterPosition.
  static constexpr float kChaseRadius = 13.5f;

 protected:
  void Start() override;
  void Update() override;

 private:
  bool TutorialMode() const;
  void SetAnimInt(const char* name, int value);
  void SetAnimSpeed(float speed);
  void Bark();
  void WalkArrival(int areas);
  void FlyArrival();
};
