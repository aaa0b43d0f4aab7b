#pragma once
// A reference that names itself: the registry's fields and the scene's reference holders
// are filled by the load or by the scene builder, and one that was never filled (or whose
// object is gone) throws MissingReferenceError with its name at its first use, instead of
// reading through a null pointer.
//
//   SceneRef<FlockingController> flockingController{"IsoRef.flockingController"};
//   flockingController->CreateSheep();   // throws "IsoRef.flockingController is not set"
//
// `Get()` gives the raw pointer (null when empty) for callers that test first.

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/objects/Object.h"

class MissingReferenceError : public std::runtime_error {
 public:
  explicit MissingReferenceError(const std::string& name)
      : std::runtime_error(name + " is not set"), name_(name) {}
  const std::string& name() const { return name_; }

 private:
  std::string name_;
};

template <class Pointer>
class CheckedRef {
 public:
  explicit CheckedRef(const char* name) : name_(name) {}
  CheckedRef(const CheckedRef&) = default;
  CheckedRef& operator=(const CheckedRef& other) {
    pointer_ = other.pointer_;  // the name stays the field's own
    return *this;
  }
  CheckedRef& operator=(Pointer pointer) {
    pointer_ = std::move(pointer);
    return *this;
  }
  CheckedRef& operator=(std::nullptr_t) {
    pointer_ = Pointer();
    return *this;
  }

  auto& operator*() const {
    if (!pointer_) throw MissingReferenceError(name_);
    return *pointer_;
  }
  auto* operator->() const { return &**this; }
  explicit operator bool() const { return static_cast<bool>(pointer_); }
  auto* Get() const { return pointer_ ? &*pointer_ : nullptr; }
  const Pointer& pointer() const { return pointer_; }
  const char* name() const { return name_; }
  void reset() { pointer_ = Pointer(); }

  bool operator==(std::nullptr_t) const { return !pointer_; }
  bool operator==(const CheckedRef& other) const { return Get() == other.Get(); }

 private:
  Pointer pointer_{};
  const char* name_;
};

// A scene component, held weakly: the object may go with its scene.
template <class T>
using SceneRef = CheckedRef<engine::Handle<T>>;
// A plain controller the registry owns.
template <class T>
using SharedRef = CheckedRef<std::shared_ptr<T>>;
