#pragma once
// One running sheep: it follows its own copy of its waypoints with its navigation agent,
// one point at a time, bleats now and then, and marks itself expired at its house's
// entrance for the flock to take back. While enabled it hears that a house was rebuilt and
// runs to its house's new points.

#include <vector>

#include <glm/vec3.hpp>

#include "engine/nav/NavMeshAgent.h"
#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/objects/Routine.h"
#include "engine/objects/Transform.h"

class FlockingController;

// Aligned to a cache line: the fields the flock's step reads then take one line.
class alignas(64) SheepController : public engine::Component {
 public:
  // Seconds between two tries of a path the agent refused.
  static constexpr float kPathRetrySeconds = 0.1f;

  // Starts a run to house `hIndex` along a copy of `sheepPath`.
  void Setup(int hIndex, const std::vector<glm::vec3>& sheepPath);
  // The flock's per-frame step of this sheep (inline: the flock steps hundreds in a row).
  void UpdateSheep(float interval) {
    (void)interval;
    // One look through the handle serves the whole step: a destroy waits for the end of the
    // frame, so the agent found here is still there below.
    const engine::NavMeshAgent* agent = navMeshAgent.Get();
    if (!agent || !agent->IsActiveAndEnabled()) return;
    if (baaDelay > 0 && --baaDelay == 0) PlayBaa();
    if (agent->hasPath() && !agent->pathPending() && agent->remainingDistance() <= agent->stoppingDistance)
      ReachedPoint();
  }
  void SetDestination();
  // Hands the path to the current point to the agent, and (re)starts the routine that
  // retries it while the agent refuses the point.
  void SetSheepPath();
  // Tries until the agent takes a path to the current point.
  engine::Routine SetPath();
  void InitSound();
  void PlayBaa();
  // The agent stands within its stopping distance of the end of its path.
  bool reachedTargetPosition() const;
  bool IsDestinationHome() const;
  // Stops the agent, drops its path and switches it off.
  void ResetSheep();
  // A house was built or replaced: the last two points become the house's current ones.
  void BuildingUpdated();
  // Distance moved since the last call over `interval`, halved and clamped to 0..1.
  float calculateSpeed(float interval);
  static float Hermite(float start, float end, float value);
  static float Coserp(float start, float end, float value);
  static float Sinerp(float start, float end, float value);
  void ChangeSheepMaterial() {}
  // The flock steps hundreds of sheep in a row: it asks for a sheep's memory a few places
  // ahead, first the sheep's own fields, then (once those are in) its agent's.
  void PrefetchStep() const { __builtin_prefetch(&navMeshAgent); }  // the line up to agentLife_
  // A cruising agent answers the step's questions from one line (see NavMeshAgent); one
  // that is not gets the rest on demand, which is the rare case.
  void PrefetchAgent() const {
    if (!agentAddress_) return;
    const char* at = reinterpret_cast<const char*>(agentAddress_);
    __builtin_prefetch(agentLife_);  // the count sits beside it, in the same small block
    __builtin_prefetch(at + 64);
  }

  // What the flock's step reads every frame comes first, side by side, on a cache line of
  // its own.
  alignas(64) engine::Handle<engine::NavMeshAgent> navMeshAgent;
  bool expired = false;
  int baaDelay = 0;  // frames

 private:
  // Where navMeshAgent and its lifetime count were when Setup took it; only ever
  // prefetched, never read through.
  const engine::NavMeshAgent* agentAddress_ = nullptr;
  const void* agentLife_ = nullptr;

 public:
  engine::Handle<engine::Transform> body;  // set by the template; handed to the dogs
  std::vector<glm::vec3> path;
  int destinationReached = 0;
  glm::vec3 destinationPosition{0.0f};
  int houseIndex = 1;
  FlockingController* flockingController = nullptr;
  glm::vec3 previousPosition{0.0f};
  engine::RoutineHandle pathRoutine;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // The agent stands at the current point: on to the next one, or home.
  void ReachedPoint();
  bool AgentRunning() const;
  // One try of SetPath; false when the agent refused the point (it then stands still).
  bool TryPath();
  // SetPath after a first refusal: waits before each try.
  engine::Routine RetryPath();
  bool subscribed_ = false;
};
