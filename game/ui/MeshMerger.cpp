/*
 * Builds one skinned mesh by appending the geometry of several shapes to shared lists, in a single
 * pass at start. Part i supplies bone i and its vertices carry bone index i, so the order of the
 * parts list ties geometry, bones and bind poses together. The per-vertex lists grow in step and
 * go to the new mesh after the last part has been read.
 */
#include "game/ui/MeshMerger.h"

#include <glm/mat4x4.hpp>

#include "engine/objects/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shape.h"
#include "engine/render/SkinnedMeshRenderer.h"

void MeshMerger::Start() {
  std::vector<engine::Shape*> parts;
  if (meshFilters.empty()) {
    for (engine::Shape* shape : gameObject()->GetComponentsInChildren<engine::Shape>(true)) parts.push_back(shape);
  } else {
    for (const auto& handle : meshFilters)
      if (engine::Shape* shape = handle.Get()) parts.push_back(shape);
  }
  // Shapes without a mesh go first, because the loop below dereferences the mesh and front() needs
  // a filled list. With nothing left, no renderer is added.
  std::erase_if(parts, [](const engine::Shape* s) { return s->GetMesh() == nullptr; });
  if (parts.empty()) return;

  std::shared_ptr<engine::Material> merged = material ? material : parts.front()->sharedMaterial();
  std::vector<glm::vec3> vertices, normals;
  std::vector<glm::vec2> uv;
  std::vector<engine::Color> colors;
  std::vector<int> triangles, boneIndices;
  std::vector<glm::mat4> bindposes;
  auto result = std::make_shared<engine::Mesh>();
  auto* renderer = gameObject()->AddComponent<engine::SkinnedMeshRenderer>();
  renderer->lit = parts.front()->lit;

  for (std::size_t i = 0; i < parts.size(); ++i) {
    engine::Shape* part = parts[i];
    const engine::Mesh& mesh = *part->GetMesh();
    const int base = static_cast<int>(vertices.size());
    const std::size_t count = mesh.vertices().size();
    // A part's indices count from its own first vertex, so they shift by the vertices gathered
    // before it: after a part of 4 vertices, the triangle 0, 1, 2 becomes 4, 5, 6.
    for (int index : mesh.triangles()) triangles.push_back(index + base);
    renderer->bones.emplace_back(part->transform());
    // The bind pose is the identity because the vertices are copied untransformed, in the part's
    // own space, which leaves the placing to the bone.
    bindposes.emplace_back(1.0f);
    vertices.insert(vertices.end(), mesh.vertices().begin(), mesh.vertices().end());
    boneIndices.insert(boneIndices.end(), count, static_cast<int>(i));
    // Lists a part lacks are padded, so every vertex keeps its own normal, place on the
    // texture and colour (each part's colour carried into the vertices).
    for (std::size_t v = 0; v < count; ++v) {
      normals.push_back(v < mesh.normals().size() ? mesh.normals()[v] : glm::vec3(0.0f));
      uv.push_back(v < mesh.uv().size() ? mesh.uv()[v] : glm::vec2(0.0f));
      // A colour list of another length than the vertex list is ignored and white used, so the
      // product below is the part's colour alone.
      const engine::Color vertexColor = mesh.colors().size() == count ? mesh.colors()[v] : engine::Color::White();
      colors.push_back(vertexColor * part->color);
    }
    part->SetEnabled(false);
  }

  result->name = gameObject()->Name();
  result->SetVertices(std::move(vertices));
  result->SetTriangles(std::move(triangles));
  result->SetNormals(std::move(normals));
  result->SetUV(std::move(uv));
  result->SetColors(std::move(colors));
  result->SetBoneIndices(std::move(boneIndices));
  result->SetBindposes(std::move(bindposes));
  renderer->sharedMesh = std::move(result);
  if (merged) renderer->SetSharedMaterial(std::move(merged));
}
