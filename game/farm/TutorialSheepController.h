#pragma once
// One sheep of the tutorial's flock: it roams the meadow's loop with its navigation agent
// until the flock stops roaming, then finishes at the last roaming point, turns at its
// house's turning point and walks into the house, where it marks itself expired for the
// flock to take in. Its body and head bob while it walks; it bleats now and then.

#include <vector>

#include <glm/vec3.hpp>

#include "engine/nav/NavMeshAgent.h"
#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/objects/Routine.h"
#include "engine/objects/Transform.h"

class TutorialFlockingController;

class TutorialSheepController : public engine::Component {
 public:
  static constexpr float kPathRetrySeconds = 0.1f;

  // Starts a walk to house `hIndex` along a copy of `sheepPath` (roaming points, turning
  // point, end point). The material is not applied.
  void Setup(int hIndex, const std::vector<glm::vec3>& sheepPath, const void* material = nullptr);
  // The flock's per-frame step of this sheep.
  void UpdateSheep(float interval);
  void SetDestination();
  // Tries until the agent takes a path to the current point; a new one stops the old.
  void StartPathRoutine();
  engine::Routine SetPath();
  void InitSound();
  // After the step past a point: true when the sheep is in its house. While roaming, the
  // last roaming point sends it back to the third; the first ask after roaming has stopped
  // sends it to the last roaming point.
  bool IsDestinationHome();
  bool Arrived() const;
  void ResetSheep();
  void ChangeSheepMaterial() {}

  int Center = 0;
  float timePassed = 0.0f;
  float animationAngleHead = 6.0f;
  float animationAngleBody = 4.0f;
  float animationBodyHeight = 0.025f;
  float animationSpeed = 25.12f;
  engine::Handle<engine::NavMeshAgent> navMeshAgent;
  bool expired = false;
  engine::Handle<engine::Transform> body;
  engine::Handle<engine::Transform> head;
  glm::vec3 localPos{0.0f, -0.06f, -0.45f};
  std::vector<glm::vec3> path;
  int destinationReached = 0;
  glm::vec3 destinationPosition{0.0f};
  int houseIndex = 1;
  int baaDelay = 0;  // frames
  bool isRoaming = true;
  TutorialFlockingController* flockingController = nullptr;
  glm::vec3 previousPosition{0.0f};
  engine::RoutineHandle pathRoutine;
  bool isForceDestinationSet = false;

 protected:
  void OnDisable() override { pathRoutine = {}; }

 private:
  bool TryPath();
  void Animate(float interval);
};
