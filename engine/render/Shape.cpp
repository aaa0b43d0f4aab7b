/*
 * Resolves which mesh a shape stands for and uses that mesh for both its bounds and its drawing.
 * GetMesh yields either a shared built-in or the shape's own mesh, and a null result there means
 * default bounds and nothing drawn.
 */
#include "engine/render/Shape.h"

#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"

namespace engine {

const Mesh* Shape::Primitive(ShapeKind kind) {
  // Built once and shared by every shape of the kind.
  static const Mesh box = Mesh::Box(), sphere = Mesh::Sphere(), cylinder = Mesh::Cylinder(), cone = Mesh::Cone(),
                    plane = Mesh::Plane();
  switch (kind) {
    case ShapeKind::Box: return &box;
    case ShapeKind::Sphere: return &sphere;
    case ShapeKind::Cylinder: return &cylinder;
    case ShapeKind::Cone: return &cone;
    case ShapeKind::Plane: return &plane;
    case ShapeKind::Mesh: return nullptr;
  }
  return nullptr;
}

const Mesh* Shape::GetMesh() const { return kind == ShapeKind::Mesh ? mesh.get() : Primitive(kind); }

Bounds Shape::localBounds() const {
  const Mesh* m = GetMesh();
  return m ? m->bounds() : Bounds();
}

Bounds Shape::bounds() const { return localBounds().Transformed(transform()->LocalToWorldMatrix()); }

void Shape::Draw(WorldBatch& batch) const {
  if (const Mesh* m = GetMesh()) batch.AddMesh(*m, transform()->LocalToWorldMatrix(), Style(color, lit));
}

std::optional<Bounds> ShapesBounds(GameObject& object) {
  // Each part goes from its own space to the world and then into the object's space, so the
  // object's own placement cancels out: with the object at x = 5 and a child at x = 7, both
  // unturned and unscaled, the child's origin lands at x = 2.
  const glm::mat4 toObject = object.transform()->WorldToLocalMatrix();
  std::optional<Bounds> all;
  for (Shape* shape : object.GetComponentsInChildren<Shape>(true)) {
    const Bounds part = shape->localBounds().Transformed(toObject * shape->transform()->LocalToWorldMatrix());
    if (all)
      all->Encapsulate(part);
    else
      all = part;
  }
  return all;
}

}  // namespace engine
