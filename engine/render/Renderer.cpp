/*
 * Maintains the list of enabled renderers that the pipeline walks, and tracks whether a renderer's
 * material is its own or shared. Each renderer remembers its index in the list, so it leaves
 * without a search. An index of SIZE_MAX means it is not listed, which makes a repeated enable or
 * disable do nothing.
 */
#include "engine/render/Renderer.h"

#include <cstdint>

namespace engine {

namespace {
std::vector<Renderer*>& Enabled() {
  static std::vector<Renderer*> renderers;
  return renderers;
}
}  // namespace

const std::vector<Renderer*>& Renderer::AllEnabled() { return Enabled(); }

Renderer::~Renderer() {
  // A renderer destroyed while listed would leave a dangling pointer for the next camera to draw.
  if (slot_ != SIZE_MAX) Renderer::OnDisable();
}

void Renderer::OnEnable() {
  if (slot_ != SIZE_MAX) return;
  slot_ = Enabled().size();
  Enabled().push_back(this);
}

void Renderer::OnDisable() {
  if (slot_ == SIZE_MAX) return;
  // Swap-remove: farms have thousands of renderers going on and off.
  auto& list = Enabled();
  // With A, B, C listed and A leaving, C moves to index 0 and takes over that slot. When the last
  // one leaves it replaces itself, so its own slot_ must be reset after this step.
  Renderer* last = list.back();
  list[slot_] = last;
  last->slot_ = slot_;
  list.pop_back();
  slot_ = SIZE_MAX;
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  material_ = std::move(material);
  ownsMaterial_ = false;
}

const std::shared_ptr<Material>& Renderer::material() {
  // Copies once and then returns the same material until SetSharedMaterial drops it; the next call
  // after that copies anew.
  if (!ownsMaterial_) {
    auto copy = material_ ? std::make_shared<Material>(*material_) : std::make_shared<Material>();
    copy->name += " (Instance)";
    material_ = std::move(copy);
    ownsMaterial_ = true;
  }
  return material_;
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
  material_ = std::move(material);
  // Null is not ownership, so the next material() call creates a plain one.
  ownsMaterial_ = material_ != nullptr;
}

SurfaceStyle Renderer::Style(const Color& tint, bool lit) const {
  SurfaceStyle s;
  s.color = material_ ? tint * material_->color() : tint;
  s.lit = lit;
  s.twoSided = twoSided;
  s.sortingOrder = sortingOrder;
  if (material_ && material_->mainTexture) {
    s.texture = material_->mainTexture;
    s.uvScale = material_->mainTextureScale();
    s.uvOffset = material_->mainTextureOffset();
  }
  return s;
}

}  // namespace engine
