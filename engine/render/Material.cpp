/*
 * Stores a surface's named values and reads them back. For colours "_Color", and for offsets
 * "_MainTex", lead to dedicated fields, so the named and unnamed accessors see the same value.
 * Other names go through Find and Put on one list per value type, so a colour and a float may
 * share a name without touching each other.
 */
#include "engine/render/Material.h"

namespace engine {

template <class T>
const T* Material::Find(const Named<T>& list, std::string_view property) {
  // The result points into the list's own storage, which a later Put may reallocate, so the
  // getters copy the value out at once.
  for (const auto& [name, value] : list)
    if (name == property) return &value;
  return nullptr;
}

template <class T>
void Material::Put(Named<T>& list, std::string_view property, const T& value) {
  // Overwriting in place keeps each name in the list once, which lets Find stop at its first
  // match.
  for (auto& [name, stored] : list)
    if (name == property) {
      stored = value;
      return;
    }
  list.emplace_back(std::string(property), value);
}

void Material::SetColor(std::string_view property, const Color& color) {
  if (property == kMainColor)
    color_ = color;
  else
    Put(colors_, property, color);
}

Color Material::GetColor(std::string_view property) const {
  if (property == kMainColor) return color_;
  const Color* c = Find(colors_, property);
  return c ? *c : Color::Black();
}

bool Material::HasColor(std::string_view property) const {
  return property == kMainColor || Find(colors_, property) != nullptr;
}

void Material::SetFloat(std::string_view property, float value) { Put(floats_, property, value); }

float Material::GetFloat(std::string_view property) const {
  const float* f = Find(floats_, property);
  return f ? *f : 0.0f;
}

void Material::SetTextureOffset(std::string_view property, const glm::vec2& offset) {
  if (property == kMainTexture)
    mainOffset_ = offset;
  else
    Put(offsets_, property, offset);
}

glm::vec2 Material::GetTextureOffset(std::string_view property) const {
  if (property == kMainTexture) return mainOffset_;
  const glm::vec2* o = Find(offsets_, property);
  return o ? *o : glm::vec2(0.0f);
}

}  // namespace engine
