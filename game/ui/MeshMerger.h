#pragma once
// Merges the meshes beneath it into one skinned mesh at start: each part becomes a bone
// that its own transform drives, so the parts keep moving apart while the whole draws as
// one mesh with one material. The parts' own renderers are switched off.

#include <memory>
#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

namespace engine {
class Material;
class Shape;
}  // namespace engine

class MeshMerger : public engine::Component {
 public:
  std::vector<engine::Handle<engine::Shape>> meshFilters;  // empty: every shape beneath it
  std::shared_ptr<engine::Material> material;              // empty: the first part's

 protected:
  void Start() override;
};
