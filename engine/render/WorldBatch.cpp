/*
 * Collects one camera's triangles and texts between Begin and End, then writes them to a draw list
 * in painter's order. Meshes are moved into view space, where the eye is at the origin and z grows
 * forwards, and split into triangles; AddViewTriangle then culls, lights, clips and projects them,
 * storing screen triangles in tris_ and their sort keys in keys_. Texts go to a pool of their own
 * but share keys_, which is how End orders both together. Begin must come first, since culling,
 * lighting and projection read what it stores, and it also drops the previous contents.
 */
#include "engine/render/WorldBatch.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>
#include <glm/mat3x3.hpp>

namespace engine {

namespace {

glm::vec3 TowardLight(const glm::vec3& direction) {
  float len = glm::length(direction);
  return len > 0.0f ? -direction / len : glm::vec3(0.0f, 1.0f, 0.0f);  // no direction: from straight above
}

// A face turned away from the light gets ambient alone, and alpha passes through unlit. A base of
// 0.5 with ambient 0.4, lamp 0.6 and d = 0.5 gives 0.5 * (0.4 + 0.3) = 0.35.
Color Shade(const Color& c, const LightSettings& light, float facing) {
  float d = std::max(0.0f, facing);
  auto channel = [&](float base, float ambient, float lamp) {
    return std::clamp(base * (ambient + lamp * d), 0.0f, 1.0f);
  };
  return {channel(c.r, light.ambient.r, light.color.r), channel(c.g, light.ambient.g, light.color.g),
          channel(c.b, light.ambient.b, light.color.b), c.a};
}

Color Lerp(const Color& a, const Color& b, float t) { return a + (b - a) * t; }

}  // namespace

Color LightSettings::Lit(const Color& c, const glm::vec3& normal) const {
  float len = glm::length(normal);
  return Shade(c, *this, len > 0.0f ? glm::dot(normal / len, TowardLight(direction)) : 0.0f);
}

void WorldBatch::Begin(const Camera::Projection& projection, const LightSettings& light) {
  projection_ = projection;
  light_ = light;
  // Turned into view space once, so that faces can be lit with their view-space normals; mat3
  // drops the translation, which a direction must not take.
  towardLight_ = glm::mat3(projection.worldToCamera) * TowardLight(light.direction);
  tris_.clear();
  keys_.clear();
  textures_.clear();
  // Only the count goes back to zero: the commands in texts_ stay and are refilled by AddText.
  textCount_ = 0;
}

bool WorldBatch::SphereVisible(const glm::vec3& c, float r) const {
  const Camera::Projection& p = projection_;
  if (c.z + r < p.nearClip || c.z - r > p.farClip) return false;
  // Side planes through the eye: x * fx = z and y * fy = z at the edges of the view.
  float fx = p.focal / p.aspect, fy = p.focal;
  // Dividing by the length of the plane's normal makes the test a true distance. With fx = 1, a
  // centre at (10, 0, 5) is (10 - 5) / 1.414 = 3.54 outside the side plane, so a radius of 3 is
  // culled and one of 4 passes this plane.
  float nx = std::sqrt(fx * fx + 1.0f), ny = std::sqrt(fy * fy + 1.0f);
  if ((fx * c.x - c.z) / nx > r || (-fx * c.x - c.z) / nx > r) return false;
  if ((fy * c.y - c.z) / ny > r || (-fy * c.y - c.z) / ny > r) return false;
  return true;
}

int WorldBatch::TextureIndex(const SurfaceStyle& style) {
  if (!style.texture) return -1;
  // Searched from the newest. The same texture object gets the same index, which lets End merge
  // its triangles into one command.
  for (std::size_t i = textures_.size(); i-- > 0;)
    if (textures_[i] == style.texture) return int(i);
  textures_.push_back(style.texture);
  return int(textures_.size()) - 1;
}

void WorldBatch::AddMesh(const Mesh& mesh, const glm::mat4& localToWorld, const SurfaceStyle& style) {
  const auto& vertices = mesh.vertices();
  if (vertices.empty() || mesh.triangles().size() < 3) return;
  glm::mat4 toView = projection_.worldToCamera * localToWorld;

  const Bounds& b = mesh.bounds();
  glm::vec3 center(toView * glm::vec4(b.center, 1.0f));
  // The longest axis sets the radius, so an uneven scale does not make the sphere too small:
  // extents (1, 2, 2) have length 3, and axes of length 1, 1 and 2 give a radius of 6.
  float scale = std::max({glm::length(glm::vec3(toView[0])), glm::length(glm::vec3(toView[1])),
                          glm::length(glm::vec3(toView[2]))});
  if (!SphereVisible(center, glm::length(b.extents) * scale)) return;

  viewVertices_.resize(vertices.size());
  for (std::size_t i = 0; i < vertices.size(); ++i) viewVertices_[i] = glm::vec3(toView * glm::vec4(vertices[i], 1.0f));
  // A mirroring scale turns every winding round; turn it back so the front stays the front.
  AddViewTriangles(mesh, style, glm::determinant(glm::mat3(localToWorld)) < 0.0f);
}

void WorldBatch::AddSkinnedMesh(const Mesh& mesh, const std::vector<glm::mat4>& boneToWorld, const glm::mat4& fallback,
                                const SurfaceStyle& style) {
  const auto& vertices = mesh.vertices();
  if (vertices.empty() || mesh.triangles().size() < 3) return;
  // There is no sphere test here, as the mesh's own bounds do not follow the bones. Camera and
  // bone matrices are joined once per bone, not once per vertex.
  viewBones_.resize(boneToWorld.size());
  for (std::size_t i = 0; i < boneToWorld.size(); ++i) viewBones_[i] = projection_.worldToCamera * boneToWorld[i];
  glm::mat4 fallbackView = projection_.worldToCamera * fallback;
  const auto& bones = mesh.boneIndices();
  viewVertices_.resize(vertices.size());
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    int bone = i < bones.size() ? bones[i] : -1;
    bool known = bone >= 0 && std::size_t(bone) < viewBones_.size();
    const glm::mat4& m = known ? viewBones_[std::size_t(bone)] : fallbackView;
    viewVertices_[i] = glm::vec3(m * glm::vec4(vertices[i], 1.0f));
  }
  AddViewTriangles(mesh, style, false);
}

void WorldBatch::AddViewTriangles(const Mesh& mesh, const SurfaceStyle& style, bool mirrored) {
  const std::size_t n = viewVertices_.size();
  const auto& tri = mesh.triangles();
  const auto& colors = mesh.colors();
  const auto& uv = mesh.uv();
  // Colours and texture coordinates count only when there is exactly one per vertex; otherwise the
  // mesh falls back to the style's colour alone, or to no texture.
  bool perVertexColor = colors.size() == n;
  int texture = uv.size() == n ? TextureIndex(style) : -1;
  for (std::size_t t = 0; t + 2 < tri.size(); t += 3) {
    ClipVertex v[3];
    bool valid = true;
    for (int k = 0; k < 3; ++k) {
      int index = tri[t + std::size_t(k)];
      if (index < 0 || std::size_t(index) >= n) {
        valid = false;  // a broken index list loses that triangle, not the frame
        break;
      }
      std::size_t i = std::size_t(index);
      v[k].p = viewVertices_[i];
      v[k].color = perVertexColor ? style.color * colors[i] : style.color;
      v[k].uv = texture >= 0 ? uv[i] * style.uvScale + style.uvOffset : glm::vec2(0.0f);
    }
    if (!valid) continue;
    if (mirrored)
      AddViewTriangle(v[0], v[2], v[1], style, texture);
    else
      AddViewTriangle(v[0], v[1], v[2], style, texture);
  }
}

void WorldBatch::AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const Color& ca,
                             const Color& cb, const Color& cc, const SurfaceStyle& style) {
  ClipVertex v[3] = {{projection_.WorldToView(a), style.color * ca, {0, 0}},
                     {projection_.WorldToView(b), style.color * cb, {0, 0}},
                     {projection_.WorldToView(c), style.color * cc, {0, 0}}};
  AddViewTriangle(v[0], v[1], v[2], style, -1);
}

void WorldBatch::AddViewTriangle(ClipVertex a, ClipVertex b, ClipVertex c, const SurfaceStyle& style, int texture) {
  const Camera::Projection& p = projection_;
  glm::vec3 normal = glm::cross(b.p - a.p, c.p - a.p);
  float area2 = glm::dot(normal, normal);
  if (!(area2 > 0.0f)) return;  // degenerate (or not a number)
  // The eye is at the view-space origin: a front face has its outward normal towards it.
  if (glm::dot(normal, a.p) >= 0.0f) {
    if (!style.twoSided) return;
    normal = -normal;
  }
  float nearZ = p.nearClip;
  // Triangles are dropped here only when wholly too near or wholly too far. One that crosses the
  // far plane is kept whole, while one that crosses the near plane is cut below.
  if (a.p.z < nearZ && b.p.z < nearZ && c.p.z < nearZ) return;
  if (a.p.z > p.farClip && b.p.z > p.farClip && c.p.z > p.farClip) return;

  if (style.lit) {
    float facing = glm::dot(normal, towardLight_) / std::sqrt(area2);
    a.color = Shade(a.color, light_, facing);
    b.color = Shade(b.color, light_, facing);
    c.color = Shade(c.color, light_, facing);
  }

  // Keep the part in front of the near plane: 3 corners stay a triangle, 4 make two.
  ClipVertex in[3] = {a, b, c}, poly[4];
  int count = 0;
  for (int i = 0; i < 3; ++i) {
    const ClipVertex& s = in[i];
    const ClipVertex& e = in[(i + 1) % 3];
    bool sIn = s.p.z >= nearZ, eIn = e.p.z >= nearZ;
    if (sIn) poly[count++] = s;
    if (sIn != eIn) {
      // Where the side crosses the near plane: from z = 0.5 to 2.5 with nearZ = 1, t is 0.5 / 2 =
      // 0.25. The new corner's z is then set outright, so rounding cannot leave it short of the
      // plane.
      float t = (nearZ - s.p.z) / (e.p.z - s.p.z);
      ClipVertex m{s.p + (e.p - s.p) * t, Lerp(s.color, e.color, t), s.uv + (e.uv - s.uv) * t};
      m.p.z = nearZ;
      poly[count++] = m;
    }
  }
  if (count < 3) return;

  float depth = 0.0f;
  // Screen corners; then clipped to a guard band around the viewport, since painters lose
  // precision on corners tens of thousands of pixels away (a ground that runs under the camera).
  DrawVertex screen[12];
  for (int i = 0; i < count; ++i) {
    screen[i] = {glm::vec2(p.ViewToScreen(poly[i].p)), poly[i].color, poly[i].uv};
    depth = std::max(depth, poly[i].p.z);
  }
  const Rect& r = p.pixelRect;
  const float band[4] = {r.x - r.width, r.xMax() + r.width, r.y - r.height, r.yMax() + r.height};
  // Cuts against the low and high x sides, then the low and high y sides. Each cut of a convex
  // shape adds at most one corner, so 4 + 4 = 8 is the most held, within the 12 slots. For a
  // viewport from x = 0 to 800 the band runs from -800 to 1600.
  for (int edge = 0; edge < 4 && count >= 3; ++edge) {
    const int axis = edge / 2;
    const bool keepAbove = edge % 2 == 0;
    auto inside = [&](const DrawVertex& v) {
      return keepAbove ? v.position[axis] >= band[edge] : v.position[axis] <= band[edge];
    };
    DrawVertex out[12];
    int kept = 0;
    for (int i = 0; i < count && kept < 11; ++i) {
      const DrawVertex& s = screen[i];
      const DrawVertex& e = screen[(i + 1) % count];
      bool sIn = inside(s), eIn = inside(e);
      if (sIn) out[kept++] = s;
      if (sIn != eIn) {
        float t = (band[edge] - s.position[axis]) / (e.position[axis] - s.position[axis]);
        out[kept++] = {s.position + (e.position - s.position) * t, Lerp(s.color, e.color, t), s.uv + (e.uv - s.uv) * t};
      }
    }
    count = kept;
    std::copy(out, out + kept, screen);
  }
  if (count < 3) return;
  auto allOutside = [&](auto test) {
    for (int i = 0; i < count; ++i)
      if (!test(screen[i].position)) return false;
    return true;
  };
  if (allOutside([&](const glm::vec2& s) { return s.x < r.x; }) ||
      allOutside([&](const glm::vec2& s) { return s.x > r.xMax(); }) ||
      allOutside([&](const glm::vec2& s) { return s.y < r.y; }) ||
      allOutside([&](const glm::vec2& s) { return s.y > r.yMax(); }))
    return;

  // A fan from corner 0: four corners give (0, 1, 2) and (0, 2, 3). The pieces share one depth, so
  // the tie-break on index keeps them in this order.
  for (int i = 1; i + 1 < count; ++i) {
    Tri t;
    t.v[0] = screen[0];
    t.v[1] = screen[i];
    t.v[2] = screen[i + 1];
    t.texture = texture;
    keys_.push_back({style.sortingOrder, depth, std::uint32_t(tris_.size()), false});
    tris_.push_back(t);
  }
}

// Hands out the next pooled command with its text fields reset, so nothing from an earlier use
// shows. The caller must fill in the reference before the next AddText, whose emplace_back may
// move the pool.
DrawCommand& WorldBatch::AddText(float viewDepth, int sortingOrder) {
  if (textCount_ == texts_.size()) texts_.emplace_back();
  DrawCommand& c = texts_[textCount_];
  c.kind = DrawKind::Text;
  c.text.clear();
  c.fontFile = "DejaVuSans.ttf";
  c.fontSize = 14.0f;
  c.bold = c.italic = false;
  c.color = Color::White();
  c.origin = glm::vec2(0.0f);
  keys_.push_back({sortingOrder, viewDepth, std::uint32_t(textCount_), true});
  return texts_[textCount_++];
}

void WorldBatch::End(DrawList& out) {
  // The index is the last tie-break because std::sort does not keep equal elements in order;
  // triangles of equal order and depth thus draw as they were added.
  std::sort(keys_.begin(), keys_.end(), [](const Key& x, const Key& y) {
    if (x.order != y.order) return x.order < y.order;
    if (x.depth != y.depth) return x.depth > y.depth;
    if (x.text != y.text) return y.text;  // at one depth, text over the surface it labels
    return x.index < y.index;
  });
  const Rect clip = projection_.pixelRect;
  // Neighbours in sorted order with the same texture fill one command; a text or another texture
  // ends it, so merging does not change the order. An index is kept because a reference could go
  // stale when Add grows the list.
  std::size_t open = SIZE_MAX;  // the triangles command being filled
  int openTexture = -2;
  for (const Key& k : keys_) {
    if (k.text) {
      const DrawCommand& t = texts_[k.index];
      DrawCommand& c = out.Add(DrawKind::Text);
      c.clip = clip;
      c.text = t.text;
      c.fontFile = t.fontFile;
      c.fontSize = t.fontSize;
      c.bold = t.bold;
      c.italic = t.italic;
      c.color = t.color;
      c.origin = t.origin;
      open = SIZE_MAX;
      continue;
    }
    const Tri& t = tris_[k.index];
    if (open == SIZE_MAX || t.texture != openTexture) {
      DrawCommand& c = out.Add(DrawKind::Triangles);
      c.clip = clip;
      if (t.texture >= 0) c.texture = textures_[std::size_t(t.texture)];
      open = out.commands.size() - 1;
      openTexture = t.texture;
    }
    auto& v = out.commands[open].vertices;
    v.insert(v.end(), t.v, t.v + 3);
  }
}

}  // namespace engine
