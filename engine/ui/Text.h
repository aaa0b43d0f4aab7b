#pragma once
// A label: text laid out in its rectangle (size, alignment, wrapping, rich-text tags) and
// drawn as the runs the text layout gives.

#include <string>

#include "engine/text/TextLayout.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

class Text : public Graphic {
 public:
  Text();

  int fontSize = 14;
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;  // false: lines run past the rectangle's width
  bool richText = true;
  float lineSpacing = 1.0f;

  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }

  // The layout in its rectangle now (origins from the rectangle's lower-left corner).
  TextLayoutResult Layout() const;
  float preferredWidth() const;
  float preferredHeight() const;
  glm::vec2 PreferredSize() const override;

  void Draw(const CanvasNode& node, DrawList& out) const override;

 private:
  TextSettings Settings(glm::vec2 box) const;
  std::string text_;
};

}  // namespace engine::ui
