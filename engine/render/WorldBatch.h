#pragma once
// One camera's world geometry for a frame. Renderers hand it triangles in world space; it
// culls back faces, lights each face flat (one directional light plus ambient), clips
// against the near plane, projects to screen pixels and, at the end, writes everything to
// the draw list back to front (lower sorting orders first; within one order, the farthest
// triangle first, judged by its farthest corner).

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/core/Texture.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Mesh.h"

namespace engine {

// The scene's one directional light.
struct LightSettings {
  glm::vec3 direction{0.3f, -1.0f, 0.45f};  // the way the light travels (need not be unit)
  Color color{0.6f, 0.6f, 0.6f, 1.0f};
  Color ambient{0.4f, 0.4f, 0.4f, 1.0f};
  // What a surface of `color` facing `normal` (world, unit or not) looks like under it.
  Color Lit(const Color& color, const glm::vec3& normal) const;
};

// How a renderer's triangles look.
struct SurfaceStyle {
  Color color = Color::White();  // multiplies the vertex colours
  bool lit = true;
  bool twoSided = false;  // back faces drawn too (lit from their own side)
  int sortingOrder = 0;
  std::shared_ptr<const Texture> texture;  // used with the mesh's texture coordinates
  glm::vec2 uvScale{1.0f};
  glm::vec2 uvOffset{0.0f};
};

class WorldBatch {
 public:
  void Begin(const Camera::Projection& projection, const LightSettings& light);
  const Camera::Projection& projection() const { return projection_; }

  void AddMesh(const Mesh& mesh, const glm::mat4& localToWorld, const SurfaceStyle& style);
  // Vertex i follows boneToWorld[mesh.boneIndices()[i]]; a vertex without a bone or with
  // an index out of range follows `fallback`.
  void AddSkinnedMesh(const Mesh& mesh, const std::vector<glm::mat4>& boneToWorld, const glm::mat4& fallback,
                      const SurfaceStyle& style);
  // One triangle in world space (particles, quads), with a colour per corner.
  void AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const Color& ca, const Color& cb,
                   const Color& cc, const SurfaceStyle& style);
  // A text command to fill in (text, font, size, colour, origin in screen pixels), drawn in
  // the painter's order at the given view depth.
  DrawCommand& AddText(float viewDepth, int sortingOrder);

  // Writes the sorted geometry to `out`, each command clipped to the camera's viewport.
  void End(DrawList& out);
  std::size_t TriangleCount() const { return tris_.size(); }

 private:
  struct ClipVertex {
    glm::vec3 p;
    Color color;
    glm::vec2 uv;
  };
  struct Tri {
    DrawVertex v[3];
    int texture;  // index into textures_, -1 for solid
  };
  struct Key {
    int order;
    float depth;
    std::uint32_t index;
    bool text;
  };

  bool SphereVisible(const glm::vec3& viewCenter, float radius) const;
  int TextureIndex(const SurfaceStyle& style);
  void AddViewTriangles(const Mesh& mesh, const SurfaceStyle& style, bool mirrored);
  void AddViewTriangle(ClipVertex a, ClipVertex b, ClipVertex c, const SurfaceStyle& style, int texture);

  Camera::Projection projection_;
  LightSettings light_;
  glm::vec3 towardLight_{0.0f, 1.0f, 0.0f};  // in view space
  std::vector<glm::vec3> viewVertices_;
  std::vector<glm::mat4> viewBones_;
  std::vector<Tri> tris_;
  std::vector<DrawCommand> texts_;
  std::size_t textCount_ = 0;
  std::vector<Key> keys_;
  std::vector<std::shared_ptr<const Texture>> textures_;
};

}  // namespace engine
