#pragma once
// The world's Easter decorations, placed in the scene: shown exactly while the event is on.
// The world calls UpdateIsoView when it sets up its seasonal props.

#include "engine/objects/Component.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Object.h"

class EasterIsoController : public engine::Component {
 public:
  void UpdateIsoView();

  engine::Handle<engine::GameObject> propsObject;
};
