#pragma once
// The scene's hold for the outside services' objects: the inactive "TapDaq" object of a
// former ad service. Nothing reads it; it stays so the scene keeps its layout.

#include "engine/objects/Component.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Object.h"

class ThirdPartyRefs : public engine::Component {
 public:
  engine::Handle<engine::GameObject> TapDaq;
};
