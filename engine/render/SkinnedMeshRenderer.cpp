/*
 * Turns bones into one world matrix each and places vertices by them. BoneMatrices feeds two
 * paths: Draw passes the matrices to the batch, which does the vertex work itself, while
 * WorldVertices does the same placement here and bounds grows a box round its result. A call to
 * bounds therefore costs a pass over the whole mesh.
 */
#include "engine/render/SkinnedMeshRenderer.h"

namespace engine {

void SkinnedMeshRenderer::BoneMatrices(std::vector<glm::mat4>& out) const {
  glm::mat4 own = transform()->LocalToWorldMatrix();
  const std::vector<glm::mat4>* poses = sharedMesh ? &sharedMesh->bindposes() : nullptr;
  out.resize(bones.size());
  for (std::size_t i = 0; i < bones.size(); ++i) {
    // A destroyed bone still fills its slot, so later bones keep the indices that the mesh's
    // vertices refer to.
    Transform* bone = bones[i].Get();
    if (!bone)
      out[i] = own;
    else if (poses && i < poses->size())
      out[i] = bone->LocalToWorldMatrix() * (*poses)[i];
    else
      out[i] = bone->LocalToWorldMatrix();
  }
}

std::vector<glm::vec3> SkinnedMeshRenderer::WorldVertices() const {
  std::vector<glm::vec3> out;
  if (!sharedMesh) return out;
  std::vector<glm::mat4> matrices;
  BoneMatrices(matrices);
  glm::mat4 own = transform()->LocalToWorldMatrix();
  const auto& vertices = sharedMesh->vertices();
  const auto& indices = sharedMesh->boneIndices();
  out.reserve(vertices.size());
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    int bone = i < indices.size() ? indices[i] : -1;
    const glm::mat4& m = bone >= 0 && std::size_t(bone) < matrices.size() ? matrices[std::size_t(bone)] : own;
    out.emplace_back(m * glm::vec4(vertices[i], 1.0f));
  }
  return out;
}

Bounds SkinnedMeshRenderer::bounds() const {
  std::vector<glm::vec3> world = WorldVertices();
  if (world.empty()) return Bounds(transform()->position(), glm::vec3(0.0f));
  // Starts at the first vertex with no size, so the box is stretched by vertices and nothing else.
  Bounds b(world[0], glm::vec3(0.0f));
  for (const glm::vec3& p : world) b.Encapsulate(p);
  return b;
}

void SkinnedMeshRenderer::Draw(WorldBatch& batch) const {
  if (!sharedMesh) return;
  BoneMatrices(boneMatrices_);
  batch.AddSkinnedMesh(*sharedMesh, boneMatrices_, transform()->LocalToWorldMatrix(), Style(color, lit));
}

}  // namespace engine
