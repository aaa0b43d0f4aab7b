#pragma once
// Named behaviours on an object, enabled one at a time by the object's controller. A
// behaviour may hold a seek task that steers the object's navigation agent to a target
// transform, which the controller reads and sets as a shared variable.

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

namespace engine {

class Transform;

class SeekTask {
 public:
  // The shared variable the controller reads and sets.
  Transform* targetTransform() const { return target_.Get(); }
  void SetTargetTransform(Transform* target) { target_ = target; }

  // How far the target may move before the agent is sent on again.
  float repathDistance = 0.25f;

 private:
  friend class Behavior;
  Handle<Transform> target_;
  glm::vec3 sentTo_{0.0f};
  bool sent_ = false;
};

class Behavior : public Component {
 public:
  std::string behaviorName;

  // The behaviour's seek task, or null when it has none.
  SeekTask* FindSeekTask() { return hasSeek_ ? &seek_ : nullptr; }
  void AddSeekTask() { hasSeek_ = true; }

  // The behaviours on an object, in their order there.
  static std::vector<Behavior*> On(GameObject* object);

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  SeekTask seek_;
  bool hasSeek_ = false;
};

}  // namespace engine
