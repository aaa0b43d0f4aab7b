#pragma once
// Base of everything that lives in a scene and can die: game objects and components.
// Others refer to them through weak handles, which read as null once the object is
// destroyed (at the end of the frame in which Destroy was asked).

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  std::int64_t InstanceId() const { return instanceId_; }

  // Expires when the object is destroyed; events and handles watch it.
  std::weak_ptr<const void> LifetimeToken() const { return life_; }
  // Where the token's shared count sits (null once destroyed). Code that checks many handles
  // in a row prefetches it: the count is a small block of its own, away from the object.
  const void* LifetimeAddress() const { return life_.get(); }
  bool IsDestroyed() const { return !life_; }
  // Destroy was asked and will happen at the end of the frame.
  bool IsDestroyPending() const { return destroyPending_; }

 private:
  // Ahead of the name, which then ends the first cache line: a component's fields start
  // right after it (see Component).
  std::shared_ptr<const char> life_;
  std::int64_t instanceId_;

 protected:
  friend class Engine;
  friend class GameObject;
  void ExpireLifetime() { life_.reset(); }
  std::string name_;
  bool destroyPending_ = false;
};

// A weak reference to an engine object; Get() is null once the object is destroyed.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* object) : object_(object) {
    if (object) life_ = object->LifetimeToken();
  }
  T* Get() const { return (object_ && !life_.expired()) ? object_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  template <class U>
  bool operator==(const Handle<U>& other) const {
    return Get() == other.Get();
  }
  bool operator==(const T* other) const { return Get() == other; }

 private:
  T* object_ = nullptr;
  std::weak_ptr<const void> life_;
};

}  // namespace engine
