/*
 * Makes the farm's named scene objects: Solid builds on Empty, then sets the scale and, unless the
 * kind is Mesh, adds a coloured shape.
 */
#include "game/scenes/FarmScene.h"

engine::GameObject* FarmScene::Solid(const char* name, engine::Transform* parent, const glm::vec3& localPosition,
                                     const glm::vec3& scale, engine::Color color, engine::ShapeKind kind) {
  engine::GameObject* object = Empty(name, parent, localPosition);
  object->transform()->SetLocalScale(scale);
  // With Mesh, `color` goes unused, and the caller can add a shape of its own.
  if (kind != engine::ShapeKind::Mesh) object->AddComponent<engine::Shape>(kind, color);
  return object;
}

engine::GameObject* FarmScene::Empty(const char* name, engine::Transform* parent, const glm::vec3& localPosition) {
  engine::GameObject* object = engine::GameObject::Create(name, parent);
  object->transform()->SetLocalPosition(localPosition);
  return object;
}
