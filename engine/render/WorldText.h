#pragma once
// Text placed in the world and always facing the camera: drawn as screen text at the
// projected point of its object, its size following the distance like any object's.

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/Renderer.h"
#include "engine/text/TextLayout.h"

namespace engine {

class WorldText : public Renderer {
 public:
  std::string text;
  float size = 1.0f;  // the height of a line, in world units
  Color color = Color::White();  // times the material's colour and any colour tags
  bool bold = false;
  bool richText = true;
  // The point of the text's box placed on the object (its lines aligned the same way).
  TextAnchor anchor = TextAnchor::MiddleCenter;

  Bounds bounds() const override;
  void Draw(WorldBatch& batch) const override;

 private:
  struct Layout {
    std::string text;
    bool bold = false;
    bool richText = true;
    TextAnchor anchor = TextAnchor::MiddleCenter;
    bool valid = false;
    std::vector<TextRun> runs;
    glm::vec2 size{0.0f};
  };
  const Layout& CurrentLayout() const;
  mutable Layout layout_;  // laid out again only when the text or its style changes
};

}  // namespace engine
