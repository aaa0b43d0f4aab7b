/*
 * Copies a game object tree in two passes while the engine is held in construction. CopyTree goes
 * from the top down, creating each object with its transform, components and children and entering
 * each pair in the CloneMap. Copy then calls RemapReferences on the copied components with the
 * full map, and ending the construction lets the copy wake.
 */
#include "engine/objects/Clone.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <unordered_set>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Log.h"
#include "engine/objects/Engine.h"

namespace engine {

Object* CloneMap::Find(const Object* original) const {
  auto it = map_.find(original);
  return it == map_.end() ? nullptr : it->second;
}

namespace {

std::string TypeName(const std::type_info& type) {
  int status = 0;
  // The buffer comes from malloc and belongs to the caller, so it is freed once `name` holds its
  // own copy; on failure it is null, which free accepts.
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : type.name();
  std::free(demangled);
  return name;
}

// Pools copy the same template hundreds of times; one warning per kind is enough.
void WarnNoCopy(const Component& c) {
  static std::set<std::type_index> warned;
  if (!warned.insert(std::type_index(typeid(c))).second) return;
  Log::Warningf("Instantiate: {} has no copy (Component::Clone) and is left out of copies", TypeName(typeid(c)));
}

std::unique_ptr<Transform> CopyTransform(const Transform& original) {
  std::unique_ptr<Transform> copy;
  if (std::unique_ptr<Component> made = original.Clone()) {
    if (auto* t = dynamic_cast<Transform*>(made.get()); t && !t->parent() && t->ChildCount() == 0) {
      // Ownership moves from the Component pointer to the Transform pointer; without the release
      // both would delete the same object.
      made.release();
      copy.reset(t);
    } else {
      Log::Errorf("Instantiate: the copy of a {} must be a fresh transform without parent or children",
                  TypeName(typeid(original)));
    }
  }
  // Reached when Clone gave null or an unusable transform, so the new object still gets one. The
  // local values are set below in either case.
  if (!copy) copy = std::make_unique<Transform>();
  copy->SetLocalPosition(original.localPosition());
  copy->SetLocalRotation(original.localRotation());
  copy->SetLocalScale(original.localScale());
  return copy;
}

struct CopyRun {
  CloneMap& map;
  std::vector<Component*> copied;
  std::unordered_set<const GameObject*> made;  // a copy placed inside the original is not copied again
};

GameObject* CopyTree(GameObject* original, Transform* parent, CopyRun& run) {
  CloneMap& map = run.map;
  GameObject* copy = GameObject::Create(original->Name(), parent, CopyTransform(*original->transform()));
  run.made.insert(copy);
  map.Add(original, copy);
  map.Add(original->transform(), copy->transform());
  copy->SetTag(original->tag());
  copy->SetLayer(original->layer());
  copy->SetActive(original->activeSelf());  // no callbacks yet: the engine is constructing
  // Lists are copied first: a Clone hook may touch the hierarchy.
  std::vector<Component*> components;
  // The transform is left out because it was copied and mapped above.
  for (auto& c : original->Components())
    if (c.get() != original->transform() && !c->IsDestroyed()) components.push_back(c.get());
  for (Component* c : components) {
    std::unique_ptr<Component> made = c->Clone();
    if (!made) {
      WarnNoCopy(*c);
      continue;
    }
    // Mapped before the move, which leaves `made` null.
    map.Add(c, made.get());
    run.copied.push_back(copy->AddComponent(std::move(made)));
  }
  std::vector<Transform*> children = original->transform()->Children();
  for (Transform* child : children) {
    GameObject* o = child->gameObject();
    // Copying A under its own child B makes the new A a child of B. When the walk reaches B it
    // finds that copy, and without this check would copy it again without end.
    if (!o->IsDestroyed() && !run.made.contains(o)) CopyTree(o, copy->transform(), run);
  }
  return copy;
}

}  // namespace

namespace clone_detail {

GameObject* Copy(GameObject* original, Transform* parent, CloneMap& map) {
  if (!original || original->IsDestroyed()) {
    Log::Error("Instantiate: the original is null or destroyed");
    return nullptr;
  }
  if (parent && parent->IsDestroyed()) {
    Log::Error("Instantiate: the parent is destroyed");
    return nullptr;
  }
  Engine& engine = Engine::Instance();
  engine.BeginConstruction();
  CopyRun run{map, {}, {}};
  GameObject* copy = nullptr;
  try {
    copy = CopyTree(original, parent, run);
    // Waits for the whole tree, since a component may refer to one that is copied after it.
    for (Component* c : run.copied) c->RemapReferences(map);
  } catch (...) {
    // Each BeginConstruction needs its EndConstruction, also when a Clone or RemapReferences
    // throws.
    engine.EndConstruction();
    throw;
  }
  engine.EndConstruction();
  return copy;
}

}  // namespace clone_detail

GameObject* Instantiate(GameObject* original, Transform* parent) {
  CloneMap map;
  return clone_detail::Copy(original, parent, map);
}

}  // namespace engine
