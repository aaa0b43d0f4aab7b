#pragma once
// What a frame draws, as flat 2D commands in screen pixels (origin bottom-left), in the order
// they are painted: each camera's clear, its world triangles back to front (already lit),
// then the canvases in sort and hierarchy order. A backend only has to paint them.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Texture.h"

namespace engine {

struct DrawVertex {
  glm::vec2 position{0.0f};  // screen pixels
  Color color = Color::White();
  glm::vec2 uv{0.0f};  // texture coordinates, (0, 0) bottom-left
};

enum class DrawKind { Clear, Triangles, Text };

struct DrawCommand {
  DrawKind kind = DrawKind::Triangles;
  std::optional<Rect> clip;  // paint only inside (screen pixels)

  // Clear: the area and colour.
  Rect viewport;
  Color color = Color::White();  // Clear: the colour; Text: the text's colour

  // Triangles: three vertices each; textured when a texture is given, else solid.
  std::vector<DrawVertex> vertices;
  std::shared_ptr<const Texture> texture;

  // Text: one run of one font, already shaped and in visual order; `origin` is the left end
  // of its baseline.
  std::string text;
  std::string fontFile;  // a file under the assets' fonts folder, e.g. "DejaVuSans.ttf"
  float fontSize = 14.0f;
  bool bold = false;
  bool italic = false;
  glm::vec2 origin{0.0f};
};

struct DrawList {
  int width = 0;
  int height = 0;
  std::vector<DrawCommand> commands;

  DrawList() = default;
  // Copies carry the commands only, not the kept storage.
  DrawList(const DrawList& other) : width(other.width), height(other.height), commands(other.commands) {}
  DrawList& operator=(const DrawList& other) {
    width = other.width;
    height = other.height;
    commands = other.commands;
    return *this;
  }
  DrawList(DrawList&&) = default;
  DrawList& operator=(DrawList&&) = default;

  // Empties the list but keeps the commands' storage, so that a list rebuilt every frame
  // stops allocating once it has seen its largest frame.
  void Clear();
  // A fresh command at the end of the list, made from kept storage when there is some.
  // Appending to `commands` directly works as well; it only allocates more.
  DrawCommand& Add(DrawKind kind);
  DrawCommand& AddClear(const Rect& area, const Color& color);

 private:
  std::vector<DrawCommand> spare_;
};

}  // namespace engine
