#pragma once
// A solid in the world: one of the built-in shapes or a mesh of its own, in one colour
// (times its material's and its mesh's vertex colours), flat-lit unless told otherwise.

#include <memory>
#include <optional>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

enum class ShapeKind { Box, Sphere, Cylinder, Cone, Plane, Mesh };

class Shape : public Renderer {
 public:
  Shape() = default;
  explicit Shape(ShapeKind kind, Color color = Color::White()) : kind(kind), color(color) {}
  explicit Shape(std::shared_ptr<Mesh> mesh, Color color = Color::White())
      : kind(ShapeKind::Mesh), color(color), mesh(std::move(mesh)) {}

  ShapeKind kind = ShapeKind::Box;
  Color color = Color::White();
  bool lit = true;
  std::shared_ptr<Mesh> mesh;  // drawn when kind is Mesh

  void SetMesh(std::shared_ptr<Mesh> m) {
    mesh = std::move(m);
    kind = ShapeKind::Mesh;
  }
  // The geometry drawn: the built-in shape's, or `mesh` (null when there is none).
  const Mesh* GetMesh() const;
  // The box around the geometry in the object's own space.
  Bounds localBounds() const;

  Bounds bounds() const override;
  void Draw(WorldBatch& batch) const override;

  // The shared geometry of a built-in shape (null for ShapeKind::Mesh).
  static const Mesh* Primitive(ShapeKind kind);
};

class GameObject;

// The box round the shapes of an object and of all its children (active or not), in the
// object's own space; none when it has no shape.
std::optional<Bounds> ShapesBounds(GameObject& object);

}  // namespace engine
