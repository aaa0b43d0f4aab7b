#include "game/core/ImageObjectsPool.h"

engine::GameObject* ImageObjectsPoolSupport::CopySceneObject(const engine::GameObject& original) {
  engine::GameObject* copy = engine::GameObject::Create(original.Name() + "(Clone)");
  copy->SetTag(original.tag());
  copy->SetLayer(original.layer());
  const engine::Transform& from = *original.transform();
  engine::Transform& to = *copy->transform();
  // As a copy made without a parent: the template's world position and rotation, its own
  // local scale.
  to.SetPosition(from.position());
  to.SetRotation(from.rotation());
  to.SetLocalScale(from.localScale());
  copy->SetActive(original.activeSelf());
  return copy;
}
