#pragma once
// Paints the engine's draw list with an SDL renderer: the window's, or a software renderer
// on a surface for offscreen captures. Fonts and textures are cached between frames.

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <filesystem>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>

#include "engine/core/Texture.h"
#include "engine/render/DrawList.h"

namespace app {

class SdlPainter {
 public:
  SdlPainter(SDL_Renderer* renderer, std::filesystem::path fontsFolder);
  ~SdlPainter();
  SdlPainter(const SdlPainter&) = delete;
  SdlPainter& operator=(const SdlPainter&) = delete;

  // Paints the list onto the renderer's target; the list's size is the target's size.
  void Paint(const engine::DrawList& list) { Paint(list, list.height); }
  // The same on a target `height` pixels high, whatever size the list was made for.
  void Paint(const engine::DrawList& list, int height);

  // Reads the renderer's target back into a texture (row 0 at the bottom).
  bool ReadPixels(int width, int height, engine::Texture& out);

 private:
  struct TextKey {
    std::string font;
    int size;
    bool italic;
    std::uint32_t color;
    std::string text;
    auto Tie() const { return std::tie(font, size, italic, color, text); }
    bool operator<(const TextKey& o) const { return Tie() < o.Tie(); }
  };
  struct CachedText {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    std::list<TextKey>::iterator age;
  };
  // A texture as the renderer has it, with running counts of its texels that are not fully
  // opaque, (width + 1) x (height + 1), so that any block of texels is checked in four reads.
  struct Upload {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    std::vector<std::uint32_t> seeThrough;
    bool OpaqueUnder(const SDL_Vertex* triangle) const;
  };
  struct CachedTexture {
    Upload plain;
    // The texture with a colour already multiplied in (by packed colour), for triangles of one
    // colour: the renderer paints those without its per-pixel modulation.
    std::map<std::uint32_t, Upload> tinted;
    std::uint64_t version = 0;
    std::weak_ptr<const engine::Texture> source;
    void Drop();
  };

  void SetClip(const engine::DrawCommand& c, int height);
  void PaintTriangles(const engine::DrawCommand& c, int height);
  void PaintText(const engine::DrawCommand& c, int height);
  TTF_Font* Font(const std::string& file, int size);
  CachedTexture* TextureFor(const std::shared_ptr<const engine::Texture>& texture);
  const Upload* TintedFor(CachedTexture& cached, const engine::Texture& texture, SDL_Color tint);
  bool UploadRows(const std::vector<engine::Color32>& rows, int width, int height, Upload& out);
  void TrimCaches();

  SDL_Renderer* renderer_;
  std::filesystem::path fontsFolder_;
  std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
  std::map<TextKey, CachedText> texts_;
  std::list<TextKey> textAge_;  // most recent at the front
  std::unordered_map<const engine::Texture*, CachedTexture> textures_;
  std::vector<SDL_Vertex> vertices_;
};

}  // namespace app
