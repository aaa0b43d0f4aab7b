#pragma once
// Something a canvas draws: the base of images and texts. Its colour is multiplied by a tint
// that buttons and toggles set for their states (and cross-fades may drive), then by the
// alpha of the canvas groups above it. A raycast target takes pointers over its rectangle.

#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Color.h"
#include "engine/objects/Component.h"
#include "engine/render/DrawList.h"
#include "engine/text/TextLayout.h"

namespace engine::ui {

class Canvas;
class RectTransform;
struct CanvasNode;

class Graphic : public Component {
 public:
  bool raycastTarget = true;

  const Color& color() const { return color_; }
  void SetColor(const Color& c) { color_ = c; }
  void SetAlpha(float a) { color_.a = a; }
  // The state tint (white when none), multiplied into the colour when drawn.
  const Color& tint() const { return tint_; }
  void SetTint(const Color& c) { tint_ = c; }

  RectTransform* rectTransform() const;
  Canvas* canvas() const;

  // The size it would like in a layout (a sprite's size, a text's extent).
  virtual glm::vec2 PreferredSize() const { return {0.0f, 0.0f}; }

  // Appends its draw commands for the walk's node it sits on.
  virtual void Draw(const CanvasNode& node, DrawList& out) const = 0;

 protected:
  Graphic() { SetUiKind(kUiGraphic); }
  explicit Graphic(const Color& c) : color_(c) { SetUiKind(kUiGraphic); }
  void OnEnable() override;

  // The colour the vertices get: colour x tint x group alpha.
  Color DrawColor(const CanvasNode& node) const;

  struct LocalVertex {
    glm::vec2 position;
    glm::vec2 uv;
  };
  // Maps triangles (three vertices each) to the screen and appends them as one command,
  // unless they lie wholly outside the node's clip.
  static void EmitTriangles(const std::vector<LocalVertex>& triangles, const Color& color,
                            std::shared_ptr<const Texture> texture, const CanvasNode& node, DrawList& out);
  // Appends laid-out text runs, their box's lower-left corner at `boxMin` (local units), each
  // run's alpha multiplied by `alpha`; runs wholly outside the node's clip are left out.
  static void EmitText(const TextLayoutResult& layout, glm::vec2 boxMin, float alpha, const CanvasNode& node,
                       DrawList& out);

 private:
  Color color_ = Color::White();
  Color tint_ = Color::White();
};

}  // namespace engine::ui
