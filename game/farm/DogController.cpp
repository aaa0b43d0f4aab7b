/*
 * Steps a herding dog through its states every 0.3 s while the game is loaded. OnEnable gathers
 * the behaviours and starts the routine; StepDogState then weighs the current state, the running
 * sheep and the timers, and calls SwitchState, which changes the enabled behaviour, its target,
 * the clip and the agent's speed together. The lastTime fields hold the moment a bark, a meal or a
 * timed state ends, not when it began. DogHouseController starts the meal and is told when the dog
 * gets home or finishes eating.
 */
#include "game/farm/DogController.h"

#include <glm/geometric.hpp>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/core/GameController.h"
#include "game/farm/DogHouseController.h"
#include "game/farm/DogSpeedCalculator.h"
#include "game/farm/FactoryController.h"
#include "game/farm/IsoController.h"
#include "game/ui/SoundController.h"

namespace {

float Now() { return float(engine::Time::GameTime()); }

FactoryController* Factory() {
  GameController& game = GameController::SharedInstance();
  return game.isoController ? game.isoController->factoryController.Get() : nullptr;
}

int RunningSheep() {
  FactoryController* factory = Factory();
  return factory ? factory->GetActiveSheepCount() : 0;
}

float MeasuredSpeed(const engine::Handle<DogSpeedCalculator>& meter) {
  return meter ? meter->currentSpeed : 0.0f;
}

}  // namespace

void DogController::OnEnable() {
  // The behaviours and any handle not yet set are looked up on this object. That must come before
  // SwitchState, which searches allActions and uses the clip player and the agent.
  engine::GameObject* self = dogObject ? dogObject.Get() : gameObject();
  allActions = engine::Behavior::On(self);
  if (!anim) anim = self->GetComponent<engine::Animation>();
  if (!dogSpeedCalculator) dogSpeedCalculator = self->GetComponent<DogSpeedCalculator>();
  if (!navMeshAgent) navMeshAgent = self->GetComponent<engine::NavMeshAgent>();
  GameController& game = GameController::SharedInstance();
  if (game.dogHouseController) dogHouseController = game.dogHouseController.Get();
  SwitchState(DogState::Wander);
  stateRoutine = StartCoroutine(UpdateDogState());
}

void DogController::OnDisable() {
  stateRoutine = {};
  // These are plain pointers, not handles, so they are dropped here; OnEnable collects the
  // behaviours again.
  currentBehavior = nullptr;
  seek = nullptr;
}

void DogController::SwitchState(DogState state) {
  if (currentBehavior) currentBehavior->SetEnabled(false);
  const std::string_view name = DogStateName(state);
  engine::Behavior* found = nullptr;
  // The first behaviour whose name contains the state's name wins, so the order of allActions
  // matters when several match.
  for (engine::Behavior* b : allActions)
    if (b && b->behaviorName.find(name) != std::string::npos) {
      found = b;
      break;
    }
  if (!found) return;  // no behaviour of that name: the dog is left with none enabled
  // The cached task belongs to the behaviour being left. UpdateSheepChase looks up the new one on
  // its first step.
  seek = nullptr;
  currentBehavior = found;
  // Only the states up to Sleeping run on a timer. The others end on an event: home reached, no
  // sheep running, or the meal over.
  if (state <= DogState::Sleeping) lastTimeStateSwitched = Now() + GetStateTime(state);
  currentDogState = state;
  found->SetEnabled(true);
  if (state == DogState::TailChase || state == DogState::BackToHome || state == DogState::SheepChase ||
      state == DogState::EatFood)
    if (engine::SeekTask* task = found->FindSeekTask()) task->SetTargetTransform(GetDestinationPoint(state));
  UpdateAnimation(state, true);
}

void DogController::UpdateSheepChase() {
  if (!seek && currentBehavior) seek = currentBehavior->FindSeekTask();
  if (RunningSheep() <= 0) {
    SwitchState(DogState::Wander);
    return;
  }
  if (!seek) return;
  engine::Transform* target = seek->targetTransform();
  // A sheep that has gone or become inactive is swapped for another random one, so the chase goes
  // on while any sheep runs.
  if (!target || !target->gameObject()->activeInHierarchy())
    seek->SetTargetTransform(Factory() ? Factory()->GetRandomActiveSheep() : nullptr);
}

// Draws a timed state by running total. With the default 25, 20, 30, 25 the totals are 25, 45, 75,
// 100, so a draw of 30 passes over the first and picks the state numbered 1. Wander is the answer
// if the totals never reach the draw.
DogState DogController::GetNextState() {
  const int r = engine::Random::Range(0, 100);
  float sum = 0.0f;
  for (std::size_t i = 0; i < probabilities.size() && i < 4; ++i) {
    sum += probabilities[i];
    if (sum >= float(r)) return static_cast<DogState>(i);
  }
  return DogState::Wander;
}

float DogController::GetStateTime(DogState state) {
  const std::size_t i = std::size_t(state);
  // A state without a range gets no time, so its timer has run out by a later step.
  if (i >= stateTimeRange.size()) return 0.0f;
  return engine::Random::Range(stateTimeRange[i].x, stateTimeRange[i].y);
}

engine::Transform* DogController::GetDestinationPoint(DogState state) {
  DogHouseController* house = dogHouseController.Get();
  switch (state) {
    case DogState::TailChase: return house ? house->merryGoRound.Get() : nullptr;
    case DogState::BackToHome: return house ? house->houseInnerPosition.Get() : nullptr;
    case DogState::SheepChase: return Factory() ? Factory()->GetRandomActiveSheep() : nullptr;
    case DogState::EatFood: return house ? house->dogFoodPosition.Get() : nullptr;
    default: return nullptr;
  }
}

void DogController::UpdateAnimation(DogState state, bool updateSpeed) {
  if (engine::Animation* a = anim.Get()) {
    const std::string clip = GetAnimationName(state);
    // A clip already playing runs on: the state routine asks again every 0.3 s.
    if (!clip.empty() && !a->IsPlaying(clip)) a->Play(clip);
  }
  // StepDogState passes false when it only matches the clip to the dog's movement, which leaves
  // the agent's speed as the state set it.
  if (updateSpeed)
    if (engine::NavMeshAgent* agent = navMeshAgent.Get()) agent->speed = GetSpeed(state);
}

std::string DogController::GetAnimationName(DogState state) const {
  switch (state) {
    case DogState::Idle: return IdleAnimation;
    case DogState::Wander: return WalkAnimation;
    case DogState::Sleeping: return SleepingAnimation;
    case DogState::TailChase:
    case DogState::BackToHome:
    case DogState::SheepChase:
    case DogState::EatFood: return RunAnimation;
  }
  return {};
}

float DogController::GetSpeed(DogState state) {
  switch (state) {
    case DogState::Idle: return 0.0f;
    case DogState::Wander: return 1.0f;
    case DogState::TailChase: return 4.0f;
    case DogState::Sleeping: return 0.0f;
    case DogState::BackToHome: return 4.0f;
    case DogState::SheepChase: return 3.0f;
    case DogState::EatFood: return 4.0f;
  }
  return 0.0f;
}

bool DogController::IsBarking() const { return lastTimeDogBark > Now(); }

bool DogController::ShouldBark() const {
  // Only a dog that is almost standing barks. Without a speed calculator the measured speed is 0,
  // which counts as standing.
  if (MeasuredSpeed(dogSpeedCalculator) > 0.05f) return false;
  switch (currentDogState) {
    case DogState::Wander:
    case DogState::TailChase: return true;
    case DogState::SheepChase: {
      engine::Transform* target = seek ? seek->targetTransform() : nullptr;
      return target && target->gameObject()->activeInHierarchy();
    }
    default: return false;
  }
}

void DogController::Bark() {
  if (IsBarking()) return;
  lastTimeDogBark = Now() + barkTime;
  // The bark also cuts the state's remaining time. With barkTime 0.7, a bark at 10.0 ends at 10.7
  // and the state's time runs out at 10.525.
  lastTimeStateSwitched = Now() + 0.75f * barkTime;
  SoundController::PlayDogBarkSound(transform()->position());
  if (engine::Animation* a = anim.Get()) a->Play(kBarkClip);
}

void DogController::BarkOnPress() {
  // The stop lasts until something sets the speed again: the next SwitchState, or the run-home and
  // sheep-chase branch of StepDogState.
  if (engine::NavMeshAgent* agent = navMeshAgent.Get()) agent->speed = 0.0f;
  Bark();
}

void DogController::ReachedToEatFood() {
  // The flag makes the meal start once; without it, StepDogState would start the timer again when
  // it ran out and the meal would never end.
  dogEatingFood = true;
  lastTimeDogEatFood = Now() + eatFoodTime;
  lastTimeStateSwitched = Now() + 0.75f * eatFoodTime;
  if (engine::Animation* a = anim.Get()) a->Play(kSniffClip);
}

bool DogController::IsEatingFood() const { return lastTimeDogEatFood > Now(); }

void DogController::DogDoneWithTheFood() {
  if (DogHouseController* house = dogHouseController.Get()) house->ShowDogLove();
  // The switch comes before Bark because both write the state's timer and play a clip: the bark's
  // shorter time and its clip are the ones to remain.
  SwitchState(DogState::Wander);
  Bark();
  ResetDogFood();
}

void DogController::ResetDogFood() {
  if (DogHouseController* house = dogHouseController.Get()) house->DogDoneWithFood();
  dogEatingFood = false;
}

void DogController::ReachedHome() {
  // The dog in use's herding dog takes the home.
  if (DogHouseController* house = dogHouseController.Get()) house->DogReachedHome();
}

void DogController::GoBackToHome() {
  // Also breaks off a meal: ResetDogFood hides the bowl and clears the flag, so the next meal
  // starts afresh.
  SwitchState(DogState::BackToHome);
  ResetDogFood();
}

void DogController::EatFood() { SwitchState(DogState::EatFood); }

engine::Routine DogController::EnableBehavior() {
  co_await engine::WaitForSeconds(0.5);
  // Tested after the wait, since OnDisable can clear the pointer in the meantime.
  if (currentBehavior) currentBehavior->SetEnabled(true);
}

engine::Routine DogController::UpdateDogState() {
  co_await engine::WaitForSeconds(kStepSeconds);
  while (true) {
    // The flag is read on every pass, so stepping pauses whenever the game is not loaded and
    // resumes by itself.
    if (GameController::SharedInstance().gameLoaded) StepDogState();
    co_await engine::WaitForSeconds(kStepSeconds);
  }
}

void DogController::StepDogState() {
  engine::NavMeshAgent* agent = navMeshAgent.Get();
  DogHouseController* house = dogHouseController.Get();
  const float now = Now();
  if (currentDogState == DogState::BackToHome || currentDogState == DogState::SheepChase) {
    if (ShouldBark()) {
      Bark();
    } else {
      // Comparing with exact zero works because BarkOnPress stores a literal 0, while the moving
      // states' speeds are 3 and 4.
      if (agent && agent->speed == 0.0f) {  // stopped by a tap
        const bool tutorial = GameController::SharedInstance().IsTutorialMode;
        agent->acceleration = tutorial ? 4.0f : 2.0f;
        agent->speed = tutorial ? 5.0f : GetSpeed(DogState::SheepChase);
      }
      if (engine::Animation* a = anim.Get(); a && !a->IsPlaying(RunAnimation)) UpdateAnimation(DogState::SheepChase, true);
      if (currentDogState == DogState::BackToHome) {
        engine::Transform* home = house ? house->houseInnerPosition.Get() : nullptr;
        if (home && glm::distance(transform()->position(), home->position()) <= 0.5f) {
          // Sleeping is set first, because ReachedHome can hide this dog and put the one now
          // selected in its place.
          SwitchState(DogState::Sleeping);
          ReachedHome();
        }
      } else {
        UpdateSheepChase();
      }
    }
  } else if (currentDogState == DogState::EatFood) {
    engine::Transform* home = house ? house->houseInnerPosition.Get() : nullptr;
    if (home && glm::distance(transform()->position(), home->position()) <= 1.5f) {
      // The first step within 1.5 of the house's inner spot starts the meal; later steps wait for
      // its timer, and the first one after it ends the meal.
      if (!dogEatingFood) ReachedToEatFood();
      if (!IsEatingFood()) DogDoneWithTheFood();
    }
  } else if (RunningSheep() > 0) {
    // Running sheep come before the timers, so they rouse even a sleeping dog.
    SwitchState(DogState::SheepChase);
  } else if (lastTimeStateSwitched < now) {
    // A random state is drawn only from Wander; any other timed state returns to Wander first.
    SwitchState(currentDogState == DogState::Wander ? GetNextState() : DogState::Wander);
  } else if (ShouldBark()) {
    Bark();
  }
  // Matches the clip to the measured speed: 1.0 gives the walk, 3.0 the run. The states passed
  // here only choose a clip; currentDogState stays the same. Barking, eating, idling and sleeping
  // keep their own clips.
  if (!IsBarking() && currentDogState != DogState::Idle && currentDogState != DogState::Sleeping && !IsEatingFood())
    UpdateAnimation(MeasuredSpeed(dogSpeedCalculator) < 1.5f ? DogState::Wander : DogState::SheepChase, false);
}
