#pragma once
// A walker on the flat ground: it follows its path in a straight line from corner to
// corner, with no avoidance of other agents. Its speed ramps up by `acceleration`, it
// brakes so as to stop inside `stoppingDistance` of the end, and it turns to face its
// motion at `angularSpeed`. It moves in the plane it stands on: the transform sits
// `baseOffset` above that ground, and the height of destinations is not used.
// Paths are made on the call, so one is never pending. The agent advances in its Update,
// which the engine runs for a stretch of agents in one loop (Engine::RegisterUpdateBatch).
// While any NavSurface exists, a destination (or the end of a given path) that lies on no
// surface is refused, as a point off the navigation mesh would be.

#include <cstdint>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/nav/NavPath.h"
#include "engine/objects/Component.h"

namespace engine {

// Aligned to a cache line. Most steps are a cruise along a leg already set out (see
// Cruise): they read the line the component part ends on (with the speed settings and the
// way left to the corner aimed at beside it), the line after it, and the transform's own
// line. The flock's per-frame look at a cruising agent (hasPath, remainingDistance,
// stoppingDistance, IsActiveAndEnabled) reads the first of those lines alone. The rest
// serve the full step.
class alignas(64) NavMeshAgent final : public Component {
 public:
  NavMeshAgent();

  float speed = 3.5f;
  float acceleration = 8.0f;
  float stoppingDistance = 0.0f;

 private:
  float toCorner_ = 0.0f;  // on the ground, from where the last step left the agent to the corner aimed at
  float nextTail_ = 0.0f;  // tail_[nextCorner_]

 public:
  bool autoBraking = true;
  bool isStopped = false;  // brakes to a standstill, keeping the path

 private:
  // The last step left a leg set out for the next one to cruise along: toCorner_,
  // heading_, localStep_, lastLocal_, parentStamp_ and facingSettled_ hold.
  bool cruising_ = false;
  bool pathed_ = false;  // cornerCount_ != 0, beside what the flock's checks read

 public:
  float angularSpeed = 120.0f;  // degrees per second
  float baseOffset = 0.0f;
  bool updateRotation = true;

 private:
  bool remainingFresh_ = false;  // lastRemaining_ is the remaining distance as the last step left it
  bool facingSettled_ = false;   // the agent faces the corner it cruises to
  bool halted_ = false;          // the last step had no time to move in: no velocity
  float currentSpeed_ = 0.0f;
  std::uint64_t parentStamp_ = 0;  // the parent's placement stamp then (0 without a parent)
  float placedOffset_ = 0.0f;  // the base offset the transform includes now
  glm::vec3 localStep_{0.0f};  // heading_ in the parent's space
  glm::vec3 lastLocal_{0.0f};  // the local position the last step left
  glm::vec3 heading_{0.0f};    // the last step's direction on the ground; the velocity is it times the speed

  float lastRemaining_ = 0.0f;
  glm::vec3 nextCornerAt_{0.0f};  // path_.corners[nextCorner_]
  std::uint32_t cornerCount_ = 0;  // path_.corners.size()
  std::uint32_t nextCorner_ = 0;
  glm::vec3 facedCorner_{0.0f};  // the corner `facing_` looks at
  glm::quat facing_{1.0f, 0.0f, 0.0f, 0.0f};
  bool hasFacing_ = false;
  bool facingReached_ = false;

 public:
  float radius = 0.5f;  // kept for the game's set-up; nothing is avoided
  float height = 2.0f;

  // A straight path from here to `target`, walked at once. False while the agent is not
  // active and enabled, for a target that is not a finite point, or for one off the ground
  // (NavSurface).
  bool SetDestination(const glm::vec3& target);
  // Makes the path from here to `target` into `path` without walking it; on a refusal the
  // path is left empty and invalid.
  bool CalculatePath(const glm::vec3& target, NavPath& path) const;
  // Walks the given path; false (and nothing changes) for an empty or invalid one, or for
  // one that ends off the ground.
  bool SetPath(const NavPath& path);
  // Drops the path and stands still.
  void ResetPath();

  bool pathPending() const { return false; }
  bool hasPath() const { return pathed_; }
  const NavPath& path() const { return path_; }
  // The end of the path, or where the agent stands without one.
  glm::vec3 destination() const;
  // Along the rest of the path on the ground, as the last step left it (or from here when
  // the path changed since); 0 with no path.
  float remainingDistance() const {
    return cruising_ ? toCorner_ + nextTail_ : remainingFresh_ ? lastRemaining_ : RemainingNow();
  }
  glm::vec3 velocity() const { return halted_ ? glm::vec3(0.0f) : heading_ * currentSpeed_; }
  bool isOnNavMesh() const { return IsActiveAndEnabled(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  // The update list's loop over a stretch of agents (see Engine::RegisterUpdateBatch); the
  // class is final, so every agent's Update is this one.
  static std::size_t StepBatch(Component* const* entries, std::size_t count);
  // The point on the ground under the agent: its transform less the offset it last set,
  // so a transform moved by someone else is taken as the new place, and a changed
  // offset lifts or lowers the agent over the same ground.
  glm::vec3 Ground() const;
  float RemainingFrom(const glm::vec3& ground) const;
  // remainingDistance when the last step's figure no longer holds.
  float RemainingNow() const;
  // Heads for a corner of the path (the last one at most).
  void AimAt(std::size_t corner);
  void Face(Transform& t, const glm::vec3& corner, const glm::vec3& direction, float dt);
  // A step of `dt`: a cruise where it can, else the full step.
  [[gnu::always_inline]] void Advance(float dt);
  void Step(float dt);
  // The way left to walk before standing, with `remaining` to the end of the path.
  [[gnu::always_inline]] float ToGo(float remaining) const;
  // The speed after a step of `dt`: the acceleration towards the limit, then the braking
  // that stops the agent within `toGo`.
  [[gnu::always_inline]] float NextSpeed(float toGo, float dt) const;
  // A step along the leg the last step set out, on the figures it left, with no square
  // root and no world placement worked out: false (and nothing changed) when anything
  // that step relied on moved (the transform, its parent, the offset, the facing) or when
  // this step would leave the leg; the full step then runs.
  [[gnu::always_inline]] bool Cruise(Transform& t, float dt);
  // After a full step that ended along one leg, heading for `corner` from the local
  // position the transform now has.
  void SetOut(const Transform& t, const glm::vec3& heading, float toCorner, const glm::vec3& corner);

  NavPath path_;
  std::vector<float> tail_;  // per corner: the way from it to the end
};

}  // namespace engine
