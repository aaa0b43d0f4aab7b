/*
 * Turns a list of points into a curve that can be sampled by distance travelled. The constructor
 * walks the curve once and records the running length at each sample; PointAt searches that table
 * for the distance wanted, then converts the sample back to a segment and a curve parameter for
 * CurvePoint. The table and resolution_ must agree, since the conversion divides by resolution_.
 */
#include "engine/math/CatmullRom.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace engine {

CatmullRomPath::CatmullRomPath(std::vector<glm::vec3> points, int resolution, Kind kind)
    : kind_(kind), resolution_(std::max(1, resolution)) {
  // Each point is compared with the last one kept, not its neighbour in the input, so a run of
  // tiny steps still adds a point once it has drifted far enough.
  for (const glm::vec3& p : points)
    if (points_.empty() || glm::length(p - points_.back()) > 1e-6f) points_.push_back(p);
  if (points_.size() < 2) return;
  int segments = int(points_.size()) - 1;
  int steps = kind_ == Kind::Linear ? 1 : resolution_;
  distances_.reserve(std::size_t(segments * steps + 1));
  distances_.push_back(0.0f);
  glm::vec3 previous = points_.front();
  for (int s = 0; s < segments; ++s)
    for (int i = 1; i <= steps; ++i) {
      glm::vec3 p = CurvePoint(s, float(i) / float(steps));
      length_ += glm::length(p - previous);
      distances_.push_back(length_);
      previous = p;
    }
  // A straight path has one sample per segment whatever was asked for; PointAt must divide by that
  // same count.
  resolution_ = steps;
}

glm::vec3 CatmullRomPath::Interpolate(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2,
                                      const glm::vec3& p3, float t) {
  float t2 = t * t, t3 = t2 * t;
  return 0.5f * ((2.0f * p1) + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                 (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
}

glm::vec3 CatmullRomPath::CurvePoint(int segment, float t) const {
  const glm::vec3& p1 = points_[std::size_t(segment)];
  const glm::vec3& p2 = points_[std::size_t(segment) + 1];
  if (kind_ == Kind::Linear) return p1 + (p2 - p1) * t;
  // The ends are continued by reflection, so the curve leaves and enters them straight.
  glm::vec3 p0 = segment > 0 ? points_[std::size_t(segment) - 1] : p1 + (p1 - p2);
  glm::vec3 p3 = std::size_t(segment) + 2 < points_.size() ? points_[std::size_t(segment) + 2] : p2 + (p2 - p1);
  return Interpolate(p0, p1, p2, p3, t);
}

glm::vec3 CatmullRomPath::PointAt(float fraction) const {
  if (points_.empty()) return glm::vec3(0.0f);
  if (points_.size() < 2 || length_ <= 0.0f) return points_.front();
  if (fraction <= 0.0f) return points_.front();
  if (fraction >= 1.0f) return points_.back();
  // Straight path (0,0,0), (3,0,0), (3,4,0): distances are 0, 3, 7. Fraction 0.5 gives target 3.5,
  // sample 2, within 0.125, segment 1, so the point is (3, 0.5, 0).
  float target = fraction * length_;
  auto it = std::upper_bound(distances_.begin(), distances_.end(), target);
  std::size_t sample = std::size_t(it - distances_.begin());  // first sample beyond the target, ≥ 1
  // Rounding can bring the target up to the full length, leaving no sample beyond it.
  if (sample >= distances_.size()) return points_.back();
  float d0 = distances_[sample - 1], d1 = distances_[sample];
  float within = d1 > d0 ? (target - d0) / (d1 - d0) : 0.0f;
  std::size_t step = sample - 1;  // the sample interval [step, step + 1]
  int segment = int(step / std::size_t(resolution_));
  float t = (float(step % std::size_t(resolution_)) + within) / float(resolution_);
  return CurvePoint(segment, t);
}

}  // namespace engine
