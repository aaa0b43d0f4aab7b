#pragma once
// The tap handler on tappable world objects and the base of the special ones. Stand-in until
// the world tap router arrives: it carries its object's kind, and a press is recorded.

#include <glm/vec3.hpp>

#include "engine/objects/Component.h"
#include "game/core/StandInCalls.h"
#include "game/ui/IsoObject.h"

class GenericIsoEventHandler : public engine::Component {
 public:
  virtual void OnPress(const glm::vec3& hitPoint) {
    (void)hitPoint;
    StandInCalls::Record("GenericIsoEventHandler.OnPress");
  }
  IsoObject objectType = IsoObject::None;
};
