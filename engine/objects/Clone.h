#pragma once
// A deep copy of a live object: the object, its components and all of its children, as they
// stand now (Instantiate). The copy goes under `parent` (a scene root when null) with the
// original's local position, rotation and scale, name, tag, layer and active flags.
//
// Components copy through Component::Clone: a component without a copy (Clone returns null)
// is left out of the copy, with a warning once per kind. Once the whole copy stands, each
// copied component gets RemapReferences to point its references into the original hierarchy
// at the copies; then the copy wakes as one (Awake and OnEnable after everything is built).

#include <type_traits>
#include <unordered_map>

#include "engine/objects/GameObject.h"

namespace engine {

// Original → copy, for the objects and components of one Instantiate call.
class CloneMap {
 public:
  // The copy of `original` when it was copied in this call, else `original` itself (a
  // reference out of the copied hierarchy stays as it was).
  template <class T>
  T* Remap(T* original) const {
    if (!original) return nullptr;
    if (Object* copy = Find(original)) {
      if (auto* typed = dynamic_cast<T*>(copy)) return typed;
    }
    return original;
  }
  template <class T>
  Handle<T> Remap(const Handle<T>& original) const {
    return Handle<T>(Remap(original.Get()));
  }
  // The copy, or null when `original` was not copied in this call.
  Object* Find(const Object* original) const;
  void Add(const Object* original, Object* copy) { map_[original] = copy; }

 private:
  std::unordered_map<const Object*, Object*> map_;
};

// Null (and an error logged) for a null or destroyed original or parent.
GameObject* Instantiate(GameObject* original, Transform* parent = nullptr);

// Copies the object of `original` and returns the copy's matching component.
template <class T>
  requires std::is_base_of_v<Component, T>
T* Instantiate(T* original, Transform* parent = nullptr);

}  // namespace engine

namespace engine {
namespace clone_detail {
GameObject* Copy(GameObject* original, Transform* parent, CloneMap& map);
}

template <class T>
  requires std::is_base_of_v<Component, T>
T* Instantiate(T* original, Transform* parent) {
  CloneMap map;
  if (!clone_detail::Copy(original ? original->gameObject() : nullptr, parent, map)) return nullptr;
  return dynamic_cast<T*>(map.Find(original));  // null when T has no copy
}

}  // namespace engine
