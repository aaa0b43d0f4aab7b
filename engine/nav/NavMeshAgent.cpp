#include "engine/nav/NavMeshAgent.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Time.h"
#include "engine/nav/NavSurface.h"
#include "engine/objects/Transform.h"

namespace engine {

namespace {

// An agent with a stopping distance stops this much inside it, so that "remaining
// distance at most the stopping distance" holds once it stands, whatever the rounding.
constexpr float kInside = 1e-3f;
constexpr float kSnap = 1e-5f;

// Distances on the ground stay far inside float range, so the plain root serves (hypot's
// overflow care costs several times as much, and agents ask for it every frame).
float Flat(const glm::vec3& a, const glm::vec3& b) {
  const float dx = b.x - a.x, dz = b.z - a.z;
  return std::sqrt(dx * dx + dz * dz);
}

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

glm::vec3 NavMeshAgent::Ground() const {
  glm::vec3 p = transform()->position();
  p.y -= placedOffset_;
  return p;
}

void NavMeshAgent::OnEnable() {
  placedOffset_ = baseOffset;  // the agent stands where it was put
  currentSpeed_ = 0.0f;
  velocity_ = glm::vec3(0.0f);
}

void NavMeshAgent::OnDisable() { ResetPath(); }


bool NavMeshAgent::CalculatePath(const glm::vec3& target, NavPath& path) const {
  path.ClearCorners();
  if (!IsActiveAndEnabled() || !Finite(target) || !NavSurface::IsWalkable(target)) return false;
  glm::vec3 from = Ground();
  path.corners = {from, glm::vec3(target.x, from.y, target.z)};
  path.status = NavPathStatus::PathComplete;
  return true;
}

bool NavMeshAgent::SetDestination(const glm::vec3& target) {
  NavPath path;
  return CalculatePath(target, path) && SetPath(path);
}

bool NavMeshAgent::SetPath(const NavPath& path) {
  if (!IsActiveAndEnabled() || !path.IsUsable()) return false;
  for (auto& c : path.corners)
    if (!Finite(c)) return false;
  if (!NavSurface::IsWalkable(path.End())) return false;
  path_ = path;
  cornerCount_ = static_cast<std::uint32_t>(path_.corners.size());
  hasFacing_ = false;
  remainingFresh_ = false;
  // Each corner's way on to the end, so the distance still to go is one step and a sum.
  tail_.assign(path_.corners.size(), 0.0f);
  for (std::size_t i = path_.corners.size(); i-- > 1;) tail_[i - 1] = tail_[i] + Flat(path_.corners[i - 1], path_.corners[i]);
  // The first corner is where the path was made from; the agent heads for the next one
  // from wherever it stands.
  AimAt(path_.corners.size() > 1 ? 1 : 0);
  return true;
}

void NavMeshAgent::ResetPath() {
  path_.ClearCorners();
  cornerCount_ = 0;
  tail_.clear();
  hasFacing_ = false;
  remainingFresh_ = false;
  nextCorner_ = 0;
  nextCornerAt_ = glm::vec3(0.0f);
  nextTail_ = 0.0f;
  currentSpeed_ = 0.0f;
  velocity_ = glm::vec3(0.0f);
}

glm::vec3 NavMeshAgent::destination() const {
  if (hasPath()) return path_.End();
  return transform() ? Ground() : glm::vec3(0.0f);
}

// The last step's figure holds as long as the path has not changed since (moving the
// transform by hand shows at the agent's next step); a step leaves it only with a path,
// so an agent that was never attached never has it.
float NavMeshAgent::RemainingNow() const {
  if (!transform() || !hasPath()) return 0.0f;
  return RemainingFrom(Ground());
}

float NavMeshAgent::RemainingFrom(const glm::vec3& ground) const {
  if (!hasPath()) return 0.0f;
  return Flat(ground, nextCornerAt_) + nextTail_;
}

void NavMeshAgent::AimAt(std::size_t corner) {
  nextCorner_ = static_cast<std::uint32_t>(std::min(corner, path_.corners.size() - 1));
  nextCornerAt_ = path_.corners[nextCorner_];
  nextTail_ = tail_[nextCorner_];
}

void NavMeshAgent::Face(Transform& t, const glm::vec3& corner, const glm::vec3& direction, float dt) {
  if (!updateRotation || angularSpeed <= 0.0f) return;
  // Walking straight to a corner keeps the heading: its facing is worked out once per
  // corner, not every frame.
  if (corner != facedCorner_ || !hasFacing_) {
    facedCorner_ = corner;
    hasFacing_ = true;
    facingReached_ = false;
    facing_ = glm::angleAxis(std::atan2(direction.x, direction.z), glm::vec3(0, 1, 0));
  }
  if (facingReached_) return;
  const glm::quat& to = facing_;
  const glm::quat from = t.rotation();
  float cosHalf = std::min(1.0f, std::abs(glm::dot(from, to)));
  if (cosHalf >= 1.0f - 1e-7f) {
    facingReached_ = true;  // facing it: nothing to turn until the next corner
    return;
  }
  float angle = glm::degrees(2.0f * std::acos(cosHalf));
  float step = angularSpeed * dt;
  t.SetRotation(angle <= step || angle <= 0.0f ? to : glm::slerp(from, to, step / angle));
}

void NavMeshAgent::Update() {
  const float dt = Time::DeltaTime();
  Transform& t = *transform();
  const glm::vec3 current = t.position();
  glm::vec3 ground = current;
  ground.y -= placedOffset_;
  velocity_ = glm::vec3(0.0f);
  float remainingAfter = -1.0f;  // set when the step worked it out
  if (hasPath() && dt > 0.0f) {
    // The way to the corner aimed at serves the remaining distance and the step's first leg.
    float toCorner = Flat(ground, nextCornerAt_);
    float remaining = toCorner + nextTail_;
    remainingAfter = remaining;
    float stopAt = stoppingDistance > kInside ? stoppingDistance - kInside : 0.0f;
    float toGo = remaining <= stoppingDistance ? 0.0f : remaining - stopAt;
    if (toGo <= 0.0f) {
      currentSpeed_ = 0.0f;
    } else {
      float limit = isStopped ? 0.0f : std::max(speed, 0.0f);
      float acc = std::max(acceleration, 0.0f);
      currentSpeed_ = currentSpeed_ < limit ? std::min(limit, currentSpeed_ + acc * dt)
                                            : std::max(limit, currentSpeed_ - acc * dt);
      // Braking: never faster than the speed from which the acceleration stops it in time.
      if (autoBraking && currentSpeed_ * currentSpeed_ > 2.0f * acc * toGo)
        currentSpeed_ = std::sqrt(2.0f * acc * toGo);
      float move = std::min(currentSpeed_ * dt, toGo);
      const float moved = move;
      bool arrives = move >= toGo;
      bool turnedCorner = false;
      glm::vec3 heading{0.0f}, headingCorner{0.0f};
      // The corner aimed at is kept beside the agent's other figures, so a step that does
      // not reach it reads nothing else.
      bool pastEnd = false;
      float d = toCorner;
      while (move > 0.0f && !pastEnd) {
        glm::vec3 corner = nextCornerAt_;
        corner.y = ground.y;
        if (d > 0.0f) {
          heading = (corner - ground) / d;
          headingCorner = nextCornerAt_;
        }
        if (d <= move + kSnap) {
          ground = corner;
          move -= d;
          turnedCorner = true;
          pastEnd = nextCorner_ + 1 >= cornerCount_;
          if (!pastEnd) {
            AimAt(nextCorner_ + 1);
            d = Flat(ground, nextCornerAt_);
          }
        } else {
          ground += heading * move;
          move = 0.0f;
        }
      }
      // Inside the stopping distance it stands: arrival and a zero velocity come together.
      // Along one leg the way left is the way before less the step.
      remainingAfter = turnedCorner ? RemainingFrom(ground) : std::max(0.0f, remaining - moved);
      if (arrives || remainingAfter <= stoppingDistance) currentSpeed_ = 0.0f;
      velocity_ = heading * currentSpeed_;
      // Face's own first checks, ahead of the call: most steps have nothing to turn.
      const bool turning = updateRotation && !(angularSpeed <= 0.0f) &&
                           (!hasFacing_ || !facingReached_ || headingCorner != facedCorner_);
      if (turning && heading != glm::vec3(0.0f) && (currentSpeed_ > 0.0f || arrives)) Face(t, headingCorner, heading, dt);
    }
  } else if (!hasPath()) {
    currentSpeed_ = 0.0f;
  }
  // The transform sits baseOffset above the ground; it is written only when that moved it.
  const glm::vec3 placed = ground + glm::vec3(0.0f, baseOffset, 0.0f);
  if (placed != current) t.SetPosition(placed);
  placedOffset_ = baseOffset;
  remainingFresh_ = remainingAfter >= 0.0f && hasPath();
  if (remainingFresh_) lastRemaining_ = remainingAfter;
}

}  // namespace engine
