#pragma once
// An outline for world text: eight copies of the text in the outline colour, one pixel
// (pixelSize) off in each direction on the screen, drawn behind it. The copies follow the
// text's words and style every frame, after the other updates.

#include <array>
#include <glm/vec2.hpp>

#include "engine/core/Color.h"
#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

namespace engine {
class WorldText;
}

class textOutline : public engine::Component {
 public:
  static constexpr int kCopies = 8;

  float pixelSize = 1.0f;
  engine::Color outlineColor = engine::Color::Black();
  bool resolutionDependant = false;
  int doubleResolution = 1024;                     // pixels
  engine::Handle<engine::WorldText> textMesh;      // unset: its own
  engine::Handle<engine::WorldText> meshRenderer;  // the same renderer (world text draws itself)

  // The screen offset of copy i: up, up-right, right, ... clockwise.
  static glm::vec2 Offset(int i);
  engine::WorldText* Copy(int i) const { return copies_[std::size_t(i)].Get(); }

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  std::array<engine::Handle<engine::WorldText>, kCopies> copies_;
};
