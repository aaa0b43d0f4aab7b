#pragma once
// A named object of the scene: tag, layer, active flag, a Transform and the components
// it owns. Created through GameObject::Create (or a template); destroyed through
// Engine::Destroy, at the end of the frame.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/Transform.h"

namespace engine {

class GameObject : public Object {
 public:
  // A new active object under `parent` (a scene root when null).
  static GameObject* Create(std::string name, Transform* parent = nullptr);
  // A new object whose transform is of a derived kind (UI rect transforms).
  static GameObject* Create(std::string name, Transform* parent, std::unique_ptr<Transform> transform);

  ~GameObject() override;

  Transform* transform() const { return transform_; }

  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);

  template <class T, class... A>
  T* AddComponent(A&&... args) {
    auto component = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = component.get();
    Attach(std::move(component));
    return raw;
  }
  // Attaches a component made elsewhere (the deep copy's clones); null is ignored.
  Component* AddComponent(std::unique_ptr<Component> component) {
    if (!component) return nullptr;
    Component* raw = component.get();
    Attach(std::move(component));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) out.push_back(t);
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  // Active objects only, as the player sees the scene.
  static GameObject* Find(std::string_view name);
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

 private:
  friend class Engine;
  explicit GameObject(std::string name, std::unique_ptr<Transform> transform);
  void Attach(std::unique_ptr<Component> component);

  std::vector<std::unique_ptr<Component>> components_;
  Transform* transform_ = nullptr;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool keptAcrossScenes_ = false;
  std::size_t registrySlot_ = 0;
};

template <class T>
T* Component::GetComponent() const {
  return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (Transform* child : transform_->Children())
    if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy()) return out;
  auto mine = GetComponents<T>();
  out.insert(out.end(), mine.begin(), mine.end());
  for (Transform* child : transform_->Children()) {
    auto theirs = child->gameObject()->GetComponentsInChildren<T>(includeInactive);
    out.insert(out.end(), theirs.begin(), theirs.end());
  }
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (Transform* t = transform_; t; t = t->parent())
    if (T* found = t->gameObject()->GetComponent<T>()) return found;
  return nullptr;
}

}  // namespace engine
