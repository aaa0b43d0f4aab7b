#pragma once
// Its image shows whatever sprite and colour another image shows, every frame.

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

namespace engine::ui {
class Image;
}

class CopySpriteAndColor : public engine::Component {
 public:
  engine::Handle<engine::ui::Image> target;
  engine::Handle<engine::ui::Image> me;  // unset: its own

 protected:
  void Awake() override;
  void Update() override;
};
