#pragma once
// The tap handler on a tappable world object (one with a collider), and the base of the
// special ones (gift boxes, dogs, vehicles, trains, the factory, trees), which replace
// OnPress with their own reaction. The world tap router calls OnPress with the point where
// its ray hit the object.
//
// The base reaction opens the tapped building's page, by the object's kind; nothing happens
// while the view stack shows anything.

#include <glm/vec3.hpp>

#include "engine/objects/Component.h"
#include "game/core/CheckedRef.h"
#include "game/ui/IsoObject.h"

class ViewController;

class GenericIsoEventHandler : public engine::Component {
 public:
  // The key of the flag a first tap on the kennel stores.
  static constexpr const char* kDogKennelOpenedKey = "IsDogKennelAlreadyOpened";

  virtual void OnPress(const glm::vec3& hitPoint);

  IsoObject objectType = IsoObject::None;  // set in the scene
  SceneRef<ViewController> viewController{"GenericIsoEventHandler.viewController"};  // kept for the scene; not used
};
