#pragma once
// How a renderer's surface looks: a main colour ("_Color"), a main texture with its offset
// and scale ("_MainTex"), and any other named colours, floats and texture offsets a game
// sets. Drawing uses the main colour and texture; the rest are kept as values for code that
// reads them back.
//
// Materials are shared by pointer: renderers that share one change together. A renderer's
// `material()` gives it a copy of its own on first use (see Renderer).

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Color.h"
#include "engine/core/Texture.h"

namespace engine {

class Material {
 public:
  static constexpr std::string_view kMainColor = "_Color";
  static constexpr std::string_view kMainTexture = "_MainTex";

  Material() = default;
  explicit Material(Color color, std::string name = "Material") : name(std::move(name)), color_(color) {}

  std::string name = "Material";

  const Color& color() const { return color_; }
  void SetColor(const Color& color) { color_ = color; }
  // A colour by property name; "_Color" is the main colour. Unknown names read as black,
  // with HasColor telling them apart.
  void SetColor(std::string_view property, const Color& color);
  Color GetColor(std::string_view property) const;
  bool HasColor(std::string_view property) const;

  void SetFloat(std::string_view property, float value);
  float GetFloat(std::string_view property) const;  // 0 when unset

  std::shared_ptr<const Texture> mainTexture;
  const glm::vec2& mainTextureOffset() const { return mainOffset_; }
  void SetMainTextureOffset(const glm::vec2& offset) { mainOffset_ = offset; }
  const glm::vec2& mainTextureScale() const { return mainScale_; }
  void SetMainTextureScale(const glm::vec2& scale) { mainScale_ = scale; }
  // A texture offset by property name; "_MainTex" is the main texture's. Unset reads (0, 0).
  void SetTextureOffset(std::string_view property, const glm::vec2& offset);
  glm::vec2 GetTextureOffset(std::string_view property) const;

 private:
  template <class T>
  using Named = std::vector<std::pair<std::string, T>>;
  template <class T>
  static const T* Find(const Named<T>& list, std::string_view property);
  template <class T>
  static void Put(Named<T>& list, std::string_view property, const T& value);

  Color color_ = Color::White();
  glm::vec2 mainOffset_{0.0f};
  glm::vec2 mainScale_{1.0f};
  // A handful of properties per material: a flat list beats a map here.
  Named<Color> colors_;
  Named<float> floats_;
  Named<glm::vec2> offsets_;
};

}  // namespace engine
