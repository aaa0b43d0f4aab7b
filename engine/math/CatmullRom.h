#pragma once
// A path through points: Catmull-Rom (a smooth curve through every point) or straight
// segments, walked at constant speed. Arc length is sampled `resolution` times per segment
// when the path is made, so sampling a point costs a binary search and no allocation.

#include <vector>

#include <glm/vec3.hpp>

namespace engine {

class CatmullRomPath {
 public:
  enum class Kind { CatmullRom, Linear };

  CatmullRomPath() = default;
  // Consecutive duplicate points are dropped; fewer than two points make a path that stays
  // at its one point (or the origin).
  explicit CatmullRomPath(std::vector<glm::vec3> points, int resolution = 10, Kind kind = Kind::CatmullRom);

  // The uniform Catmull-Rom curve between p1 and p2 (t in [0, 1]).
  static glm::vec3 Interpolate(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3,
                               float t);

  float Length() const { return length_; }
  const std::vector<glm::vec3>& Points() const { return points_; }
  // The point `fraction` of the way along the path by distance; 0 and 1 are the exact ends.
  glm::vec3 PointAt(float fraction) const;

 private:
  glm::vec3 CurvePoint(int segment, float t) const;

  std::vector<glm::vec3> points_;
  Kind kind_ = Kind::CatmullRom;
  int resolution_ = 10;
  std::vector<float> distances_;  // arc length at each sample, samples_ = segments × resolution + 1
  float length_ = 0.0f;
};

}  // namespace engine
