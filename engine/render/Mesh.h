#pragma once
// Triangle geometry in an object's own space: vertices, triangles (three indices each, in
// clockwise order seen from the front, so cross(b - a, c - a) points out of the surface),
// optional per-vertex colours and texture coordinates, and for skinning the bone each
// vertex follows with the bones' bind poses.

#include <memory>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/core/Bounds.h"

namespace engine {

class Mesh {
 public:
  std::string name;

  const std::vector<glm::vec3>& vertices() const { return vertices_; }
  void SetVertices(std::vector<glm::vec3> vertices);
  // For edits in place; the bounds are worked out again when next asked for.
  std::vector<glm::vec3>& MutableVertices();

  const std::vector<int>& triangles() const { return triangles_; }
  void SetTriangles(std::vector<int> triangles) { triangles_ = std::move(triangles); }
  std::size_t TriangleCount() const { return triangles_.size() / 3; }

  // Empty, or one per vertex; a list of another length is ignored when drawing.
  const std::vector<Color>& colors() const { return colors_; }
  void SetColors(std::vector<Color> colors) { colors_ = std::move(colors); }
  const std::vector<glm::vec2>& uv() const { return uv_; }
  void SetUV(std::vector<glm::vec2> uv) { uv_ = std::move(uv); }
  // Kept for whoever merges meshes; drawing is flat-lit from the faces.
  const std::vector<glm::vec3>& normals() const { return normals_; }
  void SetNormals(std::vector<glm::vec3> normals) { normals_ = std::move(normals); }

  // Skinning: the bone each vertex follows (an index into the skinned renderer's bones),
  // and per bone the matrix from the mesh's space into the bone's (identity when missing).
  const std::vector<int>& boneIndices() const { return boneIndices_; }
  void SetBoneIndices(std::vector<int> indices) { boneIndices_ = std::move(indices); }
  const std::vector<glm::mat4>& bindposes() const { return bindposes_; }
  void SetBindposes(std::vector<glm::mat4> poses) { bindposes_ = std::move(poses); }

  // The box around the vertices (zero at the origin for an empty mesh).
  const Bounds& bounds() const;

  // The built-in shapes, in the usual sizes of a game engine's primitives: a unit cube, a
  // sphere of diameter 1, a cylinder of diameter 1 and height 2, a cone of base diameter 1
  // and height 1 (apex up), all centred on the origin, and a 10 x 10 plane facing up.
  static Mesh Box(const glm::vec3& size = glm::vec3(1.0f));
  static Mesh Sphere(float radius = 0.5f, int slices = 16, int stacks = 10);
  static Mesh Cylinder(float radius = 0.5f, float height = 2.0f, int slices = 16);
  static Mesh Cone(float radius = 0.5f, float height = 1.0f, int slices = 16);
  static Mesh Plane(float width = 10.0f, float depth = 10.0f);

 private:
  std::vector<glm::vec3> vertices_;
  std::vector<int> triangles_;
  std::vector<Color> colors_;
  std::vector<glm::vec2> uv_;
  std::vector<glm::vec3> normals_;
  std::vector<int> boneIndices_;
  std::vector<glm::mat4> bindposes_;
  mutable Bounds bounds_;
  mutable bool boundsStale_ = false;
};

}  // namespace engine
