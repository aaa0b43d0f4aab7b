#pragma once
// The forklift's trigger volume: an obstacle (tagged "ForkLifterObstacle") or a forklift of
// a lower house index (tagged "ForkLifter") inside it makes its forklift wait; other
// colliders are ignored.

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

class ForkLifter;

class ForkLifterObstacleDetector : public engine::Component {
 public:
  static constexpr const char* kObstacleTag = "ForkLifterObstacle";
  static constexpr const char* kForkLifterTag = "ForkLifter";

  // Whether a collider's object makes this forklift wait.
  bool Counts(engine::GameObject* other);

  engine::Handle<ForkLifter> forklifter;
  engine::Handle<ForkLifter> otherForklifter;  // the last forklift met

 protected:
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerStay(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;
};
