#include "game/farm/SheepController.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/nav/NavPath.h"
#include "engine/objects/GameObject.h"
#include "game/core/EventManager.h"
#include "game/farm/FlockingController.h"
#include "game/ui/SoundController.h"

// A pooled sheep keeps its subscription: a rebuilt house re-paths only running sheep (see
// BuildingUpdated), so hearing it while pooled changes nothing, and hundreds of sheep going
// in and out of the pool would otherwise copy the event's whole listener list each time.
void SheepController::OnEnable() {
  if (subscribed_) return;
  EventManager::HouseUpdated.Subscribe(this, &SheepController::BuildingUpdated);
  subscribed_ = true;
}

void SheepController::OnDisable() {
  pathRoutine = {};  // the engine ends a switched-off component's routines
}

void SheepController::OnDestroy() {
  if (subscribed_) EventManager::HouseUpdated.Unsubscribe(this, &SheepController::BuildingUpdated);
  subscribed_ = false;
}

bool SheepController::AgentRunning() const { return navMeshAgent && navMeshAgent->IsActiveAndEnabled(); }

void SheepController::Setup(int hIndex, const std::vector<glm::vec3>& sheepPath) {
  expired = false;
  path.assign(sheepPath.begin(), sheepPath.end());
  houseIndex = hIndex;
  destinationReached = 0;
  previousPosition = transform()->position();

  // A sheep back from the pool still has its agent: the search is only for the first run
  // (or an agent since destroyed).
  if (!navMeshAgent || navMeshAgent->gameObject() != gameObject()) navMeshAgent = GetComponent<engine::NavMeshAgent>();
  agentAddress_ = navMeshAgent.Get();
  agentLife_ = agentAddress_ ? agentAddress_->LifetimeAddress() : nullptr;
  if (!navMeshAgent) return;  // without an agent the sheep stands where it spawned
  SetDestination();
  InitSound();

  engine::NavMeshAgent& agent = *navMeshAgent;
  agent.acceleration = 1.4f;
  agent.radius = 0.15f;
  agent.speed = engine::Random::Range(1.7f, 3.0f);
  agent.SetEnabled(true);
  SetSheepPath();
}

void SheepController::SetDestination() {
  if (path.empty()) return;
  const int count = static_cast<int>(path.size());
  // The last two points, in front of the house and its entrance, are taken more calmly.
  if (navMeshAgent && destinationReached >= count - 2) {
    navMeshAgent->speed = engine::Random::Range(1.7f, 2.5f);
    navMeshAgent->radius = 0.02f;
  }
  destinationPosition = path[std::clamp(destinationReached, 0, count - 1)];
}

void SheepController::SetSheepPath() {
  if (pathRoutine) StopCoroutine(pathRoutine);
  pathRoutine = {};
  if (!IsActiveAndEnabled()) return;
  // Nearly every point gets its path at once, as the routine's first try would: a routine
  // is started only to retry a point the agent refused.
  try {
    if (TryPath()) return;
  } catch (...) {
    engine::Log::CurrentException();  // as a routine's failure is: logged, no retry
    return;
  }
  pathRoutine = StartCoroutine(RetryPath());
}

engine::Routine SheepController::SetPath() {
  while (!TryPath()) co_await engine::WaitForSeconds(kPathRetrySeconds);
}

engine::Routine SheepController::RetryPath() {
  do {
    co_await engine::WaitForSeconds(kPathRetrySeconds);
  } while (!TryPath());
}

bool SheepController::TryPath() {
  engine::NavMeshAgent* agent = navMeshAgent.Get();
  if (!agent || !flockingController) return true;
  const glm::vec3 target = destinationPosition;
  const engine::NavPath* cached = flockingController->GetSheepCachePath(target);
  engine::NavPath made;
  if (!cached && agent->CalculatePath(target, made)) {
    // Only a path the agent could make is kept; a refused point is asked again next time.
    flockingController->AddSheepCachePath(target, made);
    cached = &made;
  }
  if (cached && agent->SetPath(*cached)) return true;
  if (agent->SetDestination(target)) return true;
  // No path: stand still rather than take the point reached before for this one.
  agent->ResetPath();
  return false;
}

void SheepController::InitSound() {
  const int running = flockingController ? flockingController->GetRuningSheepCount() : 0;
  const int range = running < 10 ? 3000 : running < 50 ? 4500 : running < 100 ? 5500 : 10000;
  baaDelay = engine::Random::Range(0, range);
}

void SheepController::PlayBaa() {
  if (gameObject()->activeInHierarchy()) SoundController::PlaySheepSound(transform()->position());
}

bool SheepController::reachedTargetPosition() const {
  // An agent without a path reports nothing left to walk; a sheep waiting for its path has
  // reached nothing.
  const engine::NavMeshAgent* agent = navMeshAgent.Get();
  return agent && agent->hasPath() && !agent->pathPending() && agent->remainingDistance() <= agent->stoppingDistance;
}

bool SheepController::IsDestinationHome() const { return destinationReached >= static_cast<int>(path.size()); }

void SheepController::ReachedPoint() {
  destinationReached += 1;
  if (IsDestinationHome()) {
    ResetSheep();
    expired = true;
  } else {
    navMeshAgent->acceleration = 4.0f;
    SetDestination();
    SetSheepPath();
  }
}

void SheepController::ResetSheep() {
  if (pathRoutine) StopCoroutine(pathRoutine);
  pathRoutine = {};
  if (engine::NavMeshAgent* agent = navMeshAgent.Get()) {
    agent->ResetPath();
    agent->SetEnabled(false);
  }
}

void SheepController::BuildingUpdated() {
  if (!AgentRunning() || !flockingController || path.size() < 2) return;
  path[path.size() - 1] = flockingController->GetFinalPosition(houseIndex);
  path[path.size() - 2] = flockingController->GetHouseTurningPosition(houseIndex);
  SetDestination();
  SetSheepPath();
}

float SheepController::calculateSpeed(float interval) {
  const glm::vec3 now = transform()->position();
  const float moved = glm::distance(now, previousPosition);
  previousPosition = now;
  if (!(interval > 0.0f)) return 0.0f;
  return std::clamp(moved / interval * 0.5f, 0.0f, 1.0f);
}

float SheepController::Hermite(float start, float end, float value) {
  return std::lerp(start, end, value * value * (3.0f - 2.0f * value));
}

float SheepController::Coserp(float start, float end, float value) {
  return std::lerp(start, end, 1.0f - std::cos(value * std::numbers::pi_v<float> * 0.5f));
}

float SheepController::Sinerp(float start, float end, float value) {
  return std::lerp(start, end, std::sin(value * std::numbers::pi_v<float> * 0.5f));
}
