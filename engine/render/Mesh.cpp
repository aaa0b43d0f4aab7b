/*
 * Works out a mesh's bounding box on demand and generates the built-in shapes. Vertex changes only
 * mark the box stale; the next bounds() call recomputes it. Each shape adds points to a Builder,
 * passes index triples with a rough outward direction to Tri, which settles the winding, and
 * finishes with Build, which moves the arrays into a Mesh and leaves the Builder spent.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace engine {

void Mesh::SetVertices(std::vector<glm::vec3> vertices) {
  vertices_ = std::move(vertices);
  boundsStale_ = true;
}

std::vector<glm::vec3>& Mesh::MutableVertices() {
  // Marked when the reference is handed out, not when it is written through. After a bounds()
  // call, fetch the reference again before editing further, or the box stays as it was.
  boundsStale_ = true;
  return vertices_;
}

const Bounds& Mesh::bounds() const {
  if (boundsStale_) {
    boundsStale_ = false;
    if (vertices_.empty()) {
      bounds_ = Bounds();
    } else {
      // Starting from a vertex rather than zero keeps the origin out of the box: x values 5 and 7
      // give 5 to 7, not 0 to 7.
      glm::vec3 lo = vertices_[0], hi = vertices_[0];
      for (const glm::vec3& v : vertices_) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
      }
      bounds_ = Bounds::MinMax(lo, hi);
    }
  }
  return bounds_;
}

namespace {

// Collects a primitive; each triangle is turned to face `outward`, so the generators need
// not get every winding right by hand.
struct Builder {
  std::vector<glm::vec3> v;
  std::vector<glm::vec2> uv;
  std::vector<int> t;

  int Add(const glm::vec3& p, const glm::vec2& tex) {
    v.push_back(p);
    uv.push_back(tex);
    return int(v.size()) - 1;
  }
  void Tri(int a, int b, int c, const glm::vec3& outward) {
    glm::vec3 n = glm::cross(v[b] - v[a], v[c] - v[a]);
    if (glm::dot(n, n) == 0.0f) return;  // poles of a sphere
    // Only the side matters, so `outward` need not be exact or of unit length. Corners (0,0,0),
    // (1,0,0), (0,0,1) have the cross product (0,-1,0); with `outward` (0,1,0) the dot product is
    // -1, so b and c are swapped.
    if (glm::dot(n, outward) < 0.0f) std::swap(b, c);
    t.insert(t.end(), {a, b, c});
  }
  Mesh Build(std::string name) {
    Mesh m;
    m.name = std::move(name);
    m.SetVertices(std::move(v));
    m.SetUV(std::move(uv));
    m.SetTriangles(std::move(t));
    return m;
  }
};

// Serves as an outward direction because the shapes that use it are convex and centred on the
// origin.
glm::vec3 Centroid(const Builder& b, int i, int j, int k) { return (b.v[i] + b.v[j] + b.v[k]) / 3.0f; }

}  // namespace

Mesh Mesh::Box(const glm::vec3& size) {
  Builder b;
  glm::vec3 h = size * 0.5f;
  const glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int axis = 0; axis < 3; ++axis)
    for (float sign : {1.0f, -1.0f}) {
      // Each face gets four vertices of its own, 24 in all, so that each can span the whole
      // texture square.
      glm::vec3 n = axes[axis] * sign;
      glm::vec3 u = axes[(axis + 1) % 3], w = axes[(axis + 2) % 3];
      // These products go component by component. With size (2, 4, 6), h is (1, 2, 3), and the +x
      // face has c = (1, 0, 0), du = (0, 2, 0) and dw = (0, 0, 3).
      glm::vec3 c = n * h, du = u * h, dw = w * h;
      int a = b.Add(c - du - dw, {0, 0});
      int p = b.Add(c + du - dw, {1, 0});
      int q = b.Add(c + du + dw, {1, 1});
      int r = b.Add(c - du + dw, {0, 1});
      b.Tri(a, p, q, n);
      b.Tri(a, q, r, n);
    }
  return b.Build("Box");
}

Mesh Mesh::Sphere(float radius, int slices, int stacks) {
  // Fewer than three slices or two stacks would enclose no volume, and zero would divide by zero
  // below.
  slices = std::max(3, slices);
  stacks = std::max(2, stacks);
  Builder b;
  for (int i = 0; i <= stacks; ++i) {
    float polar = glm::pi<float>() * float(i) / float(stacks);  // 0 at the top
    for (int j = 0; j <= slices; ++j) {
      float around = glm::two_pi<float>() * float(j) / float(slices);
      glm::vec3 p(std::sin(polar) * std::cos(around), std::cos(polar), std::sin(polar) * std::sin(around));
      b.Add(p * radius, {float(j) / float(slices), 1.0f - float(i) / float(stacks)});
    }
  }
  // A ring holds one point more than there are slices: the last repeats the first place with u = 1
  // instead of 0. With 16 slices a row is 17, so point 3 of ring 2 is 2 * 17 + 3 = 37 and the
  // point below it is 54.
  int row = slices + 1;
  for (int i = 0; i < stacks; ++i)
    for (int j = 0; j < slices; ++j) {
      int a = i * row + j, c = a + row;
      b.Tri(a, a + 1, c + 1, Centroid(b, a, a + 1, c + 1));
      b.Tri(a, c + 1, c, Centroid(b, a, c + 1, c));
    }
  return b.Build("Sphere");
}

namespace {

// A ring of `slices` points at height y, its first point repeated at the end for the seam.
void Ring(Builder& b, float radius, float y, int slices, float v) {
  for (int j = 0; j <= slices; ++j) {
    float around = glm::two_pi<float>() * float(j) / float(slices);
    b.Add({std::cos(around) * radius, y, std::sin(around) * radius}, {float(j) / float(slices), v});
  }
}

// Fans out from a new centre point over an existing ring. The loop reads slices + 1 points from
// ringStart, so the ring must have been added whole with the same slice count.
void Cap(Builder& b, int ringStart, int slices, float y, float outwardY) {
  int centre = b.Add({0, y, 0}, {0.5f, 0.5f});
  for (int j = 0; j < slices; ++j) b.Tri(centre, ringStart + j, ringStart + j + 1, {0, outwardY, 0});
}

// Dropping the height leaves the direction away from the y axis, which is enough to pick the outer
// side of a wall or a slope.
glm::vec3 Radial(glm::vec3 p) { return {p.x, 0.0f, p.z}; }

}  // namespace

Mesh Mesh::Cylinder(float radius, float height, int slices) {
  slices = std::max(3, slices);
  Builder b;
  float h = height * 0.5f;
  int bottom = int(b.v.size());
  Ring(b, radius, -h, slices, 0.0f);
  int top = int(b.v.size());
  Ring(b, radius, h, slices, 1.0f);
  for (int j = 0; j < slices; ++j) {
    int a = bottom + j, c = top + j;
    b.Tri(a, a + 1, c + 1, Radial(Centroid(b, a, a + 1, c + 1)));
    b.Tri(a, c + 1, c, Radial(Centroid(b, a, c + 1, c)));
  }
  Cap(b, top, slices, h, 1.0f);
  Cap(b, bottom, slices, -h, -1.0f);
  return b.Build("Cylinder");
}

Mesh Mesh::Cone(float radius, float height, int slices) {
  slices = std::max(3, slices);
  Builder b;
  float h = height * 0.5f;
  int base = int(b.v.size());
  Ring(b, radius, -h, slices, 0.0f);
  // With 16 slices, face 0 has base corners at u = 0 and 0.0625, and its apex sits midway at
  // 0.03125.
  for (int j = 0; j < slices; ++j) {
    // An apex per face keeps each face's texture coordinates its own.
    int apex = b.Add({0, h, 0}, {(float(j) + 0.5f) / float(slices), 1.0f});
    b.Tri(base + j, base + j + 1, apex, Radial(Centroid(b, base + j, base + j + 1, apex)));
  }
  Cap(b, base, slices, -h, -1.0f);
  return b.Build("Cone");
}

Mesh Mesh::Plane(float width, float depth) {
  Builder b;
  float x = width * 0.5f, z = depth * 0.5f;
  int a = b.Add({-x, 0, -z}, {0, 0});
  int p = b.Add({x, 0, -z}, {1, 0});
  int q = b.Add({x, 0, z}, {1, 1});
  int r = b.Add({-x, 0, z}, {0, 1});
  // For positive sizes the corners as listed give a downward cross product, so Tri swaps both
  // triangles to face up. No underside is made.
  b.Tri(a, p, q, {0, 1, 0});
  b.Tri(a, q, r, {0, 1, 0});
  return b.Build("Plane");
}

}  // namespace engine
