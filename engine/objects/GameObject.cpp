/*
 * Builds game objects, wires components to them and answers activity and lookup queries, while the
 * engine holds the list of objects and runs the callbacks. Create registers an object before
 * linking it under its parent. Attach and SetActive change the object's own state first and then
 * hand over to the engine's refresh, which reads that state to decide on Awake, OnEnable and
 * OnDisable. Lookups scan the engine's list in creation order.
 */
#include "engine/objects/GameObject.h"

#include "engine/objects/Engine.h"

namespace engine {

GameObject::GameObject(std::string name, std::unique_ptr<Transform> transform) {
  name_ = std::move(name);
  // The raw pointer is taken before the move below gives ownership to components_, where the
  // transform is the first entry.
  transform_ = transform.get();
  transform_->gameObject_ = this;
  transform_->Component::transform_ = transform_;
  transform_->name_ = name_;
  components_.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
  return Create(std::move(name), parent, std::make_unique<Transform>());
}

GameObject* GameObject::Create(std::string name, Transform* parent, std::unique_ptr<Transform> transform) {
  auto* object = new GameObject(std::move(name), std::move(transform));
  Engine::Instance().Register(object);
  if (parent) {
    object->transform_->parent_ = parent;
    parent->children_.push_back(object->transform_);
    if (object->transform_->isRect_) Transform::RectHierarchyChanged();
  }
  object->transform_->worldValid_ = false;  // a copied transform brings its original's cache
  return object;
}

bool GameObject::activeInHierarchy() const {
  // The walk starts at the object itself, so an active child of an inactive parent yields false.
  for (const Transform* t = transform_; t; t = t->parent())
    if (!t->gameObject()->activeSelf_) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  if (transform_->isRect_) Transform::RectHierarchyChanged();
  Engine::Instance().RefreshHierarchy(this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  raw->gameObject_ = this;
  raw->transform_ = transform_;
  raw->name_ = name_;
  components_.push_back(std::move(component));
  // Comes last because Awake and OnEnable may run inside this call, before AddComponent returns,
  // and can already look up this component.
  Engine::Instance().Refresh(raw);
}

GameObject* GameObject::Find(std::string_view name) {
  // With duplicate names the oldest active object wins; the walk up the parents is left for name
  // matches.
  for (GameObject* o : Engine::Instance().Objects())
    if (!o->IsDestroyed() && o->Name() == name && o->activeInHierarchy()) return o;
  return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  for (GameObject* o : Engine::Instance().Objects())
    if (!o->IsDestroyed() && o->tag_ == tag && o->activeInHierarchy()) return o;
  return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  for (GameObject* o : Engine::Instance().Objects())
    if (!o->IsDestroyed() && o->tag_ == tag && o->activeInHierarchy()) out.push_back(o);
  return out;
}

}  // namespace engine
