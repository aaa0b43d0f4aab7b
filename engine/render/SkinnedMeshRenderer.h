#pragma once
// A mesh whose vertices each follow one bone: vertex i is placed by the world placement of
// bones[mesh.boneIndices()[i]] times that bone's bind pose. Parts moved separately thus
// draw as one mesh with one material. A vertex whose bone is missing (no index, an index
// past the bones, a destroyed bone) follows the renderer's own object.

#include <memory>
#include <vector>

#include "engine/objects/Object.h"
#include "engine/objects/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class SkinnedMeshRenderer : public Renderer {
 public:
  std::shared_ptr<Mesh> sharedMesh;
  std::vector<Handle<Transform>> bones;
  Color color = Color::White();
  bool lit = true;

  // The world placement of each vertex now (for tests and for picking).
  std::vector<glm::vec3> WorldVertices() const;

  Bounds bounds() const override;
  void Draw(WorldBatch& batch) const override;

 private:
  void BoneMatrices(std::vector<glm::mat4>& out) const;
  mutable std::vector<glm::mat4> boneMatrices_;  // reused frame to frame
};

}  // namespace engine
