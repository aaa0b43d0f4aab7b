/*
 * Walks one tutorial sheep along its path with a navigation agent. Setup copies the path and
 * starts the first leg; after that the flock calls UpdateSheep each frame, which animates the
 * sheep until the agent arrives and then picks the next point. A small routine keeps asking for a
 * path to the current point until the agent accepts one. After the last point the sheep stops its
 * agent and sets expired, leaving its removal to the flock.
 */
#include "game/farm/TutorialSheepController.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

#include "engine/core/Random.h"
#include "engine/math/Rotation.h"
#include "engine/nav/NavPath.h"
#include "engine/objects/GameObject.h"
#include "game/farm/TutorialFlockingController.h"
#include "game/ui/SoundController.h"

void TutorialSheepController::Setup(int hIndex, const std::vector<glm::vec3>& sheepPath, const void*) {
  ChangeSheepMaterial();
  expired = false;
  path.assign(sheepPath.begin(), sheepPath.end());
  houseIndex = hIndex;
  destinationReached = 0;
  isForceDestinationSet = false;
  isRoaming = true;
  // Taken from the spawn position, so the first Animate call doesn't read a jump as speed.
  previousPosition = transform()->position();
  if (engine::Transform* b = body.Get()) b->SetLocalScale({1.0f - engine::Random::Range(0.0f, 0.3f), 1.0f, 1.0f});
  if (!navMeshAgent) navMeshAgent = GetComponent<engine::NavMeshAgent>();
  engine::NavMeshAgent* agent = navMeshAgent.Get();
  if (!agent) return;
  SetDestination();
  InitSound();
  // Applies to the first leg only; UpdateSheep raises it to 4 at the first arrival that leaves the
  // sheep walking.
  agent->acceleration = 1.4f;
  agent->speed = 4.0f;
  agent->SetEnabled(true);
  StartPathRoutine();
}

void TutorialSheepController::SetDestination() {
  if (path.empty()) return;
  const int count = static_cast<int>(path.size());
  // The last two points are the turn and the house; for them the agent gets a small radius.
  if (destinationReached >= count - 2)
    if (engine::NavMeshAgent* agent = navMeshAgent.Get()) {
      agent->speed = 4.0f;
      agent->radius = 0.035f;
    }
  destinationPosition = path[static_cast<std::size_t>(std::clamp(destinationReached, 0, count - 1))];
}

// True means there is nothing left to retry, which includes having no agent. A path that cannot be
// calculated or set falls back to the agent's own SetDestination, whose answer decides.
bool TutorialSheepController::TryPath() {
  engine::NavMeshAgent* agent = navMeshAgent.Get();
  if (!agent) return true;
  engine::NavPath made;
  if (agent->CalculatePath(destinationPosition, made) && agent->SetPath(made)) return true;
  return agent->SetDestination(destinationPosition);
}

void TutorialSheepController::StartPathRoutine() {
  // The previous leg's routine may still be waiting to retry, and two must not drive one agent.
  if (pathRoutine) StopCoroutine(pathRoutine);
  pathRoutine = {};
  if (!IsActiveAndEnabled()) return;
  pathRoutine = StartCoroutine(SetPath());
}

engine::Routine TutorialSheepController::SetPath() {
  while (!TryPath()) co_await engine::WaitForSeconds(kPathRetrySeconds);
}

void TutorialSheepController::InitSound() {
  const int active = flockingController ? static_cast<int>(flockingController->activeSheepList.size()) : 0;
  const int range = active <= 9 ? 1200 : active < 50 ? 1500 : active < 100 ? 1800 : 20000;
  // Counted in UpdateSheep calls, not seconds. A draw of 0 leaves the sheep silent, since the
  // countdown acts only above 0.
  baaDelay = engine::Random::Range(0, range);
}

bool TutorialSheepController::Arrived() const {
  const engine::NavMeshAgent* agent = navMeshAgent.Get();
  // An agent still waiting for its path has reached nothing.
  return agent && agent->hasPath() && !agent->pathPending() && agent->remainingDistance() <= agent->stoppingDistance;
}

// Also rewrites destinationReached, so call it once per arrival, after the increment. With 5
// roaming points the path holds 7: a roaming sheep leaving index 4 has 5, and 5 + 2 == 7 sends it
// back to index 2. At the first arrival after roaming ends it is sent to 7 - 3 = 4, the last
// roaming point, then to 5 and 6, and is home at 7.
bool TutorialSheepController::IsDestinationHome() {
  const int count = static_cast<int>(path.size());
  if (isRoaming) {
    if (destinationReached + 2 == count) {
      destinationReached = 2;
      return false;
    }
  } else if (!isForceDestinationSet) {
    isForceDestinationSet = true;
    destinationReached = count - 3;
    return false;
  }
  return destinationReached == count;
}

void TutorialSheepController::Animate(float interval) {
  const glm::vec3 now = transform()->position();
  const float moved = glm::distance(now, previousPosition);
  previousPosition = now;
  // Scales the whole motion by speed: 1 unit per second gives 0.5, and 2 or more give the full
  // swing. A zero interval gives 0, which avoids the division.
  const float s = interval > 0.0f ? std::clamp(moved / interval * 0.5f, 0.0f, 1.0f) : 0.0f;
  timePassed += interval;
  const float t = timePassed, a = animationSpeed;
  auto lift = [a](float x) {
    // The clamp cuts off the upper half of the wave, so the lift rises from -1, holds at 1 while
    // the cosine is negative, and falls again.
    const float c = std::clamp(1.0f - std::cos(x * a * std::numbers::pi_v<float> / 4.0f), 0.0f, 1.0f);
    return std::lerp(-1.0f, 1.0f, c);
  };
  if (engine::Transform* b = body.Get()) {
    b->SetLocalRotation(engine::Rotation::Euler({270.0f - s * std::sin((t + 0.025f) * a) * animationAngleBody, 0.0f, 0.0f}));
    b->SetLocalPosition(localPos + glm::vec3(0.0f, s * lift(t) * animationBodyHeight, 0.0f));
  }
  if (engine::Transform* h = head.Get()) {
    h->SetLocalRotation(engine::Rotation::Euler({270.0f - s * std::sin(t * a) * animationAngleHead, 0.0f, 0.0f}));
    h->SetLocalPosition(localPos + glm::vec3(0.0f, s * lift(t + 0.02f) * animationBodyHeight, 0.0f));
  }
}

void TutorialSheepController::UpdateSheep(float interval) {
  engine::NavMeshAgent* agent = navMeshAgent.Get();
  if (!agent || !agent->IsActiveAndEnabled()) return;
  if (baaDelay > 0) {
    baaDelay -= 1;
    if (baaDelay == 0 && gameObject()->activeInHierarchy()) SoundController::PlaySheepSound(transform()->position());
  }
  if (!Arrived()) {
    Animate(interval);
    return;
  }
  destinationReached += 1;
  if (!IsDestinationHome()) {
    agent->acceleration = 4.0f;
    SetDestination();
    StartPathRoutine();
    return;
  }
  // Disabling the agent makes any later UpdateSheep call return early.
  ResetSheep();
  expired = true;
}

void TutorialSheepController::ResetSheep() {
  if (pathRoutine) StopCoroutine(pathRoutine);
  pathRoutine = {};
  if (engine::NavMeshAgent* agent = navMeshAgent.Get()) {
    agent->ResetPath();
    agent->SetEnabled(false);
  }
}
