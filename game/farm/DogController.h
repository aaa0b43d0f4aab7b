#pragma once
// The herding dog at the dog house: it wanders, idles, chases its tail round a post, sleeps,
// barks, runs after the running sheep and, when the running-bonus boost starts, eats at its
// bowl. It walks on the navigation mesh, driven by named behaviours of which one is enabled
// at a time. The game scene places none; the dog house makes them from its templates.

#include <array>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/ai/Behavior.h"
#include "engine/anim/Animation.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/objects/Component.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Object.h"
#include "engine/objects/Routine.h"
#include "engine/objects/Transform.h"
#include "game/farm/DogState.h"

class DogHouseController;
class DogSpeedCalculator;

class DogController : public engine::Component {
 public:
  static constexpr const char* kBarkClip = "BeagleIdleBarkingLong";
  static constexpr const char* kSniffClip = "BeagleIdleSniff";
  static constexpr const char* kIdleClip = "BeagleIdle";
  static constexpr const char* kSleepClip = "BeagleSleep";
  static constexpr const char* kWalkClip = "BeagleWalk";
  static constexpr const char* kRunClip = "BeagleRun";
  static constexpr const char* kEatClip = "BeagleEat";
  static constexpr float kStepSeconds = 0.3f;

  void SwitchState(DogState state);
  void UpdateSheepChase();
  DogState GetNextState();
  float GetStateTime(DogState state);
  engine::Transform* GetDestinationPoint(DogState state);
  void UpdateAnimation(DogState state, bool updateSpeed);
  std::string GetAnimationName(DogState state) const;
  static float GetSpeed(DogState state);
  void Bark();
  void BarkOnPress();
  bool ShouldBark() const;
  bool IsBarking() const;
  void ReachedToEatFood();
  void DogDoneWithTheFood();
  bool IsEatingFood() const;
  void ResetDogFood();
  void ReachedHome();
  void GoBackToHome();
  void EatFood();
  engine::Routine EnableBehavior();
  // The state routine: every 0.3 s once the game is loaded.
  engine::Routine UpdateDogState();
  // One step of the state routine.
  void StepDogState();

  engine::Handle<engine::GameObject> dogObject;
  engine::Handle<engine::Transform> merryGoRound;  // not driven; the dog house's post is
  engine::Handle<engine::Animation> anim;
  engine::Handle<DogSpeedCalculator> dogSpeedCalculator;
  engine::Handle<engine::NavMeshAgent> navMeshAgent;
  engine::Handle<DogHouseController> dogHouseController;
  std::vector<float> probabilities{25.0f, 20.0f, 30.0f, 25.0f};
  std::vector<glm::vec2> stateTimeRange{{1, 5}, {1, 5}, {1, 5}, {1, 5}};
  float barkTime = 0.7f;
  float eatFoodTime = 3.0f;
  std::vector<engine::Behavior*> allActions;
  DogState currentDogState = DogState::Idle;
  engine::Behavior* currentBehavior = nullptr;
  float lastTimeStateSwitched = 0.0f;
  float lastTimeDogBark = 0.0f;
  float lastTimeDogEatFood = 0.0f;
  bool dogEatingFood = false;
  std::string IdleAnimation = kIdleClip;
  std::string SleepingAnimation = kSleepClip;
  std::string WalkAnimation = kWalkClip;
  std::string RunAnimation = kRunClip;
  std::string eatFoodAnimation = kEatClip;  // not played
  engine::SeekTask* seek = nullptr;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::RoutineHandle stateRoutine;
};
