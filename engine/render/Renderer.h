#pragma once
// Base of everything drawn in the world: shapes, skinned meshes, world text (and later
// particles). A renderer draws while it is enabled on an active object, for the cameras
// whose culling mask holds its object's layer.
//
// Materials: `sharedMaterial()` is the material as assigned, shared with every renderer
// that was given it; `material()` is this renderer's own: on first use it copies the
// shared one (or a plain white one when there is none) and from then on the renderer draws
// with the copy, so changing it changes this renderer alone.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/objects/Component.h"
#include "engine/core/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/WorldBatch.h"

namespace engine {

class Renderer : public Component {
 public:
  ~Renderer() override;

  const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
  void SetSharedMaterial(std::shared_ptr<Material> material);
  const std::shared_ptr<Material>& material();
  // Gives this renderer a material of its own without copying it.
  void SetMaterial(std::shared_ptr<Material> material);
  bool HasOwnMaterial() const { return ownsMaterial_; }

  int sortingOrder = 0;  // higher orders are painted later, over lower ones, at any depth
  std::string sortingLayerName = "Default";  // kept as a value
  bool twoSided = false;

  // The box around what it draws, in world space.
  virtual Bounds bounds() const = 0;
  // Adds its geometry for one camera.
  virtual void Draw(WorldBatch& batch) const = 0;

  // Every renderer now drawing (enabled on an active object), in no set order.
  static const std::vector<Renderer*>& AllEnabled();

 protected:
  // Subclasses that override these must call them.
  void OnEnable() override;
  void OnDisable() override;
  // The surface for `tint` (the renderer's own colour) under its material.
  SurfaceStyle Style(const Color& tint, bool lit) const;

 private:
  std::shared_ptr<Material> material_;
  bool ownsMaterial_ = false;
  std::size_t slot_ = SIZE_MAX;  // place in the list of enabled renderers
};

}  // namespace engine
