/*
 * Sends the object's navigation agent after a moving target, asking for a new destination only
 * once the target has moved repathDistance from the last accepted one.
 */
#include "engine/ai/Behavior.h"

#include <glm/geometric.hpp>

#include "engine/nav/NavMeshAgent.h"
#include "engine/objects/GameObject.h"

namespace engine {

std::vector<Behavior*> Behavior::On(GameObject* object) {
  return object ? object->GetComponents<Behavior>() : std::vector<Behavior*>{};
}

void Behavior::OnEnable() { seek_.sent_ = false; }

void Behavior::Update() {
  if (!hasSeek_) return;
  Transform* target = seek_.target_.Get();
  auto* agent = GetComponent<NavMeshAgent>();
  if (!target || !agent) return;
  glm::vec3 at = target->position();
  if (seek_.sent_ && glm::length(at - seek_.sentTo_) < seek_.repathDistance) return;
  // A refused destination records nothing, so the next update asks again.
  if (agent->SetDestination(at)) {
    seek_.sentTo_ = at;
    seek_.sent_ = true;
  }
}

}  // namespace engine
