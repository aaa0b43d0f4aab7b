#include "engine/nav/NavMeshAgent.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Time.h"
#include "engine/nav/NavSurface.h"
#include "engine/objects/Engine.h"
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

NavMeshAgent::NavMeshAgent() {
  static const std::uint8_t batch = Engine::RegisterUpdateBatch(&NavMeshAgent::StepBatch);
  JoinUpdateBatch(batch);
}

std::size_t NavMeshAgent::StepBatch(Component* const* entries, std::size_t count) {
  const std::uint8_t batch = entries[0]->UpdateBatch();
  const float dt = Time::DeltaTime();  // a step changes no clock
  // Agents are scattered in memory: a few places ahead, the lines a step reads (the agent's
  // figures after the component's first line), and once those are in, its transform's
  // placement. Entries ahead may be of another kind; fetching their memory is harmless.
  constexpr std::size_t kAhead = 8;
  std::size_t i = 0;
  for (; i < count; ++i) {
    if (i + 2 * kAhead < count)
      if (const Component* ahead = entries[i + 2 * kAhead]) {
        const char* at = reinterpret_cast<const char*>(ahead);
        __builtin_prefetch(at + 64);
        __builtin_prefetch(at + 128);
      }
    if (i + kAhead < count)
      if (const Component* ahead = entries[i + kAhead]) Engine::PrefetchTransform(ahead);
    Component* c = entries[i];
    if (!c) continue;
    if (c->UpdateBatch() != batch) break;
    static_cast<NavMeshAgent*>(c)->Advance(dt);
  }
  return i;
}

glm::vec3 NavMeshAgent::Ground() const {
  glm::vec3 p = transform()->position();
  p.y -= placedOffset_;
  return p;
}

void NavMeshAgent::OnEnable() {
  cruising_ = false;
  placedOffset_ = baseOffset;  // the agent stands where it was put
  currentSpeed_ = 0.0f;
  heading_ = glm::vec3(0.0f);
  halted_ = false;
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
  pathed_ = cornerCount_ != 0;
  cruising_ = false;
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
  pathed_ = false;
  tail_.clear();
  cruising_ = false;
  hasFacing_ = false;
  remainingFresh_ = false;
  nextCorner_ = 0;
  nextCornerAt_ = glm::vec3(0.0f);
  nextTail_ = 0.0f;
  currentSpeed_ = 0.0f;
  heading_ = glm::vec3(0.0f);
  halted_ = false;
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
  cruising_ = false;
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

inline float NavMeshAgent::ToGo(float remaining) const {
  // An agent with a stopping distance stands a hair inside it.
  const float stopping = stoppingDistance;
  const float stopAt = stopping > kInside ? stopping - kInside : 0.0f;
  return remaining <= stopping ? 0.0f : remaining - stopAt;
}

inline float NavMeshAgent::NextSpeed(float toGo, float dt) const {
  const float limit = isStopped ? 0.0f : std::max(speed, 0.0f);
  const float acc = std::max(acceleration, 0.0f);
  float speedNow = currentSpeed_;
  // At its limit already (most steps) it keeps it.
  if (speedNow != limit)
    speedNow = speedNow < limit ? std::min(limit, speedNow + acc * dt) : std::max(limit, speedNow - acc * dt);
  // Braking: never faster than the speed from which the acceleration stops it in time.
  if (autoBraking && speedNow * speedNow > 2.0f * acc * toGo) speedNow = std::sqrt(2.0f * acc * toGo);
  return speedNow;
}

void NavMeshAgent::SetOut(const Transform& t, const glm::vec3& heading, float toCorner, const glm::vec3& corner) {
  const Transform* parent = t.parent();
  parentStamp_ = parent ? parent->PlacementStamp() : 0;
  // A parent whose placement is not worked out could have moved unseen.
  cruising_ = toCorner > 0.0f && (!parent || parentStamp_ != 0) && baseOffset == placedOffset_;
  if (!cruising_) return;
  facingSettled_ = hasFacing_ && facingReached_ && facedCorner_ == corner;
  toCorner_ = toCorner;
  localStep_ = parent ? glm::mat3(parent->WorldToLocalMatrix()) * heading : heading;
  lastLocal_ = t.localPosition();
}

inline bool NavMeshAgent::Cruise(Transform& t, float dt) {
  // Unmoved means the very same bits: anything else, even the same place written another
  // way, takes the full step.
  const Transform* parent = t.parent();
  if (std::memcmp(&t.localPosition(), &lastLocal_, sizeof lastLocal_) != 0 ||
      (parent ? parent->PlacementStamp() : 0) != parentStamp_ ||
      std::memcmp(&baseOffset, &placedOffset_, sizeof baseOffset) != 0)
    return false;
  const float remaining = toCorner_ + nextTail_;
  const float toGo = ToGo(remaining);
  if (toGo <= 0.0f) return false;
  float speedNow = NextSpeed(toGo, dt);
  const float move = std::min(speedNow * dt, toGo);
  if (!(move > 0.0f && toCorner_ > move + kSnap)) return false;
  // The way left is the leg's rest and the tail beyond: remainingDistance reads it so.
  toCorner_ -= move;
  const bool arrives = move >= toGo;
  if (arrives || toCorner_ + nextTail_ <= stoppingDistance) speedNow = 0.0f;
  currentSpeed_ = speedNow;
  lastLocal_ += localStep_ * move;
  t.SetLocalPosition(lastLocal_);
  // Turning towards the corner goes on along the leg, as in the full step.
  if (!facingSettled_ && updateRotation && angularSpeed > 0.0f) {
    if (speedNow > 0.0f || arrives) Face(t, nextCornerAt_, heading_, dt);
    facingSettled_ = hasFacing_ && facingReached_ && facedCorner_ == nextCornerAt_;
  }
  return true;
}

inline void NavMeshAgent::Advance(float dt) {
  if (!(cruising_ && dt > 0.0f && Cruise(*transform(), dt))) Step(dt);
}

void NavMeshAgent::Update() { Advance(Time::DeltaTime()); }

void NavMeshAgent::Step(float dt) {
  Transform& t = *transform();
  cruising_ = false;
  const glm::vec3 current = t.position();
  glm::vec3 ground = current;
  ground.y -= placedOffset_;
  // The settings are read once: the writes to the transform below would otherwise have
  // them read again.
  const bool pathed = hasPath();
  const float offset = baseOffset;
  glm::vec3 stepHeading(0.0f);
  float remainingAfter = -1.0f;  // set when the step worked it out
  // A step that ends along one leg sets it out for the next steps to cruise along.
  float legLeft = 0.0f;
  glm::vec3 legHeading{0.0f}, legCorner{0.0f};
  if (pathed && dt > 0.0f) {
    // The way to the corner aimed at serves the remaining distance and the step's first leg.
    const float stopping = stoppingDistance;
    const float toCorner = Flat(ground, nextCornerAt_);
    const float remaining = toCorner + nextTail_;
    remainingAfter = remaining;
    const float toGo = ToGo(remaining);
    if (toGo <= 0.0f) {
      currentSpeed_ = 0.0f;
    } else {
      float speedNow = NextSpeed(toGo, dt);
      float move = std::min(speedNow * dt, toGo);
      const float moved = move;
      const bool arrives = move >= toGo;
      bool turnedCorner = false;
      glm::vec3 heading{0.0f}, headingCorner{0.0f};
      // The corner aimed at is kept beside the agent's other figures, so a step that does
      // not reach it reads nothing else.
      if (move > 0.0f && toCorner > move + kSnap) {
        // Most steps stay on one leg: the first round of the walk below, and its last.
        const glm::vec3 aimed = nextCornerAt_;
        heading = (glm::vec3(aimed.x, ground.y, aimed.z) - ground) / toCorner;
        headingCorner = aimed;
        ground += heading * move;
        legLeft = toCorner - move;
        legHeading = heading;
        legCorner = aimed;
      } else {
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
      }
      // Inside the stopping distance it stands: arrival and a zero velocity come together.
      // Along one leg the way left is the way before less the step.
      remainingAfter = turnedCorner ? RemainingFrom(ground) : std::max(0.0f, remaining - moved);
      if (arrives || remainingAfter <= stopping) speedNow = 0.0f;
      currentSpeed_ = speedNow;
      stepHeading = heading;
      // Face's own first checks, ahead of the call: most steps have nothing to turn.
      const bool turning = updateRotation && !(angularSpeed <= 0.0f) &&
                           (!hasFacing_ || !facingReached_ || headingCorner != facedCorner_);
      if (turning && heading != glm::vec3(0.0f) && (speedNow > 0.0f || arrives)) Face(t, headingCorner, heading, dt);
    }
  } else if (!pathed) {
    currentSpeed_ = 0.0f;
  }
  heading_ = stepHeading;
  halted_ = pathed && !(dt > 0.0f);
  placedOffset_ = offset;
  remainingFresh_ = remainingAfter >= 0.0f && pathed;
  if (remainingFresh_) lastRemaining_ = remainingAfter;
  // The transform sits baseOffset above the ground; it is written only when that moved it.
  const glm::vec3 placed = ground + glm::vec3(0.0f, offset, 0.0f);
  if (placed != current) t.SetPosition(placed);
  if (legLeft > 0.0f) SetOut(t, legHeading, legLeft, legCorner);
}

}  // namespace engine
