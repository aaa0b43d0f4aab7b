#pragma once
// The parts of the share view its template sets: the picture, the texts and the button.

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class MapScreenRefs : public engine::Component {
 public:
  engine::Handle<engine::ui::Image> screenShot;
  engine::Handle<engine::ui::Text> description;
  engine::Handle<engine::ui::Text> buttonText;
  engine::Handle<engine::ui::Text> buttonDescription;
};

// The island's share view has the same parts.
using IsoExpansionScreenRefs = MapScreenRefs;
