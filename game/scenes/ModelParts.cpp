#include "game/scenes/ModelParts.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/objects/Transform.h"
#include "engine/render/Shape.h"
#include "game/scenes/FarmScene.h"

namespace model_parts {

namespace {

constexpr float kPi = 3.14159265f;

}  // namespace

using engine::Color;
using engine::GameObject;
using engine::ShapeKind;
using engine::Transform;

// --- Meshes -------------------------------------------------------------------------------

// Appends a convex solid given by its corners and faces (corner indices round each face, in
// either order): each face is turned so that it faces away from the solid's centre.
void AddConvex(engine::Mesh& mesh, const std::vector<glm::vec3>& corners,
               std::initializer_list<std::initializer_list<int>> faces) {
  glm::vec3 centre(0.0f);
  for (const glm::vec3& c : corners) centre += c;
  centre /= static_cast<float>(corners.size());
  std::vector<glm::vec3> vertices = mesh.vertices();
  std::vector<int> triangles = mesh.triangles();
  for (const auto& face : faces) {
    const std::vector<int> ring(face);
    const int first = static_cast<int>(vertices.size());
    for (int index : ring) vertices.push_back(corners[static_cast<std::size_t>(index)]);
    for (std::size_t k = 1; k + 1 < ring.size(); ++k) {
      const glm::vec3& a = corners[static_cast<std::size_t>(ring[0])];
      const glm::vec3& b = corners[static_cast<std::size_t>(ring[k])];
      const glm::vec3& c = corners[static_cast<std::size_t>(ring[k + 1])];
      const bool outward = glm::dot(glm::cross(b - a, c - a), a - centre) > 0.0f;
      const int i0 = first, i1 = first + static_cast<int>(k), i2 = first + static_cast<int>(k) + 1;
      triangles.insert(triangles.end(), {i0, outward ? i1 : i2, outward ? i2 : i1});
    }
  }
  mesh.SetVertices(std::move(vertices));
  mesh.SetTriangles(std::move(triangles));
}

// A gable roof on y = `base`: `length` along its ridge, `depth` across it, `rise` high. The
// ridge runs along x, or along z when `alongZ`.
std::shared_ptr<engine::Mesh> GableRoof(float length, float depth, float rise, float base, bool alongZ) {
  const float l = length * 0.5f, d = depth * 0.5f;
  auto at = [alongZ](float along, float y, float across) {
    return alongZ ? glm::vec3(across, y, along) : glm::vec3(along, y, across);
  };
  const std::vector<glm::vec3> corners = {at(-l, base, -d), at(l, base, -d), at(l, base, d), at(-l, base, d),
                                          at(-l, base + rise, 0.0f), at(l, base + rise, 0.0f)};
  auto mesh = std::make_shared<engine::Mesh>();
  AddConvex(*mesh, corners, {{0, 1, 5, 4}, {3, 2, 5, 4}, {0, 1, 2, 3}, {0, 3, 4}, {1, 2, 5}});
  return mesh;
}

// A half ring standing in the x-y plane: its centre at `centre`, radii `inner` and `outer`,
// `depth` thick along z, in `segments` pieces.
std::shared_ptr<engine::Mesh> HalfRing(const glm::vec3& centre, float inner, float outer, float depth, int segments) {
  auto mesh = std::make_shared<engine::Mesh>();
  const float d = depth * 0.5f;
  for (int k = 0; k < segments; ++k) {
    const float a0 = kPi * static_cast<float>(k) / static_cast<float>(segments);
    const float a1 = kPi * static_cast<float>(k + 1) / static_cast<float>(segments);
    auto p = [&](float a, float r, float z) { return centre + glm::vec3(r * std::cos(a), r * std::sin(a), z); };
    const std::vector<glm::vec3> corners = {p(a0, inner, -d), p(a0, outer, -d), p(a1, outer, -d), p(a1, inner, -d),
                                            p(a0, inner, d),  p(a0, outer, d),  p(a1, outer, d),  p(a1, inner, d)};
    AddConvex(*mesh, corners, {{0, 1, 2, 3}, {4, 5, 6, 7}, {0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}});
  }
  return mesh;
}

// Four walls and a floor without a lid, standing on `base`: for bodies under a roof, whose
// hidden top would otherwise be sorted over the roof's far slope.
GameObject* Walls(const char* name, Transform* parent, const glm::vec3& base, const glm::vec3& size, Color color) {
  const float x = size.x * 0.5f, z = size.z * 0.5f, y = size.y;
  auto mesh = std::make_shared<engine::Mesh>();
  AddConvex(*mesh,
            {base + glm::vec3(-x, 0, -z), base + glm::vec3(x, 0, -z), base + glm::vec3(x, 0, z), base + glm::vec3(-x, 0, z),
             base + glm::vec3(-x, y, -z), base + glm::vec3(x, y, -z), base + glm::vec3(x, y, z), base + glm::vec3(-x, y, z)},
            {{0, 1, 2, 3}, {0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}});
  GameObject* object = FarmScene::Empty(name, parent);
  object->AddComponent<engine::Shape>(std::move(mesh), color);
  return object;
}

GameObject* MeshPart(const char* name, Transform* parent, std::shared_ptr<engine::Mesh> mesh, Color color) {
  GameObject* object = FarmScene::Empty(name, parent);
  object->AddComponent<engine::Shape>(std::move(mesh), color);
  return object;
}

// --- Solids by their base ------------------------------------------------------------------

// A box whose base centre is at `base`.
GameObject* Box(const char* name, Transform* parent, const glm::vec3& base, const glm::vec3& size, Color color) {
  return FarmScene::Solid(name, parent, base + glm::vec3(0.0f, size.y * 0.5f, 0.0f), size, color);
}

// An upright cylinder of `diameter` and `height` whose base centre is at `base`.
GameObject* Post(const char* name, Transform* parent, const glm::vec3& base, float diameter, float height, Color color) {
  return FarmScene::Solid(name, parent, base + glm::vec3(0.0f, height * 0.5f, 0.0f), {diameter, height * 0.5f, diameter},
                          color, ShapeKind::Cylinder);
}

// A cone of base `diameter` and `height` standing on `base`.
GameObject* Cap(const char* name, Transform* parent, const glm::vec3& base, float diameter, float height, Color color) {
  return FarmScene::Solid(name, parent, base + glm::vec3(0.0f, height * 0.5f, 0.0f), {diameter, height, diameter}, color,
                          ShapeKind::Cone);
}

GameObject* Ball(const char* name, Transform* parent, const glm::vec3& centre, const glm::vec3& size, Color color) {
  return FarmScene::Solid(name, parent, centre, size, color, ShapeKind::Sphere);
}

}  // namespace model_parts
