/*
 * Builds the tweens that move, turn, scale, punch, shake, jump or lead a Transform along a path.
 * Each public function first asks Missing, and for a null or destroyed transform returns an empty
 * Tween with nothing added. Simple value changes then go to Tweens::To, punches and shakes to
 * Tweens::Punch and Tweens::Shake with an accessor, and the rest become one of the three node
 * classes here, handed to Tweens::Add. Those nodes read the transform's start value in Begin and
 * write from it in Apply, so Begin has to run first.
 */
#include "engine/tween/TransformTweens.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/math/CatmullRom.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"
#include "engine/objects/Transform.h"
#include "engine/tween/Tweens.h"

namespace engine {

namespace {

// Undoes the type erasure of TweenAccessor. The pointer must have been stored as a Transform*, as
// Vec and Quat do; a static_cast from void* checks nothing.
Transform* T(void* o) { return static_cast<Transform*>(o); }

// --- accessors -------------------------------------------------------------------------

glm::vec3 GetPosition(void* o) { return T(o)->position(); }
void SetPosition(void* o, glm::vec3 v) { T(o)->SetPosition(v); }
glm::vec3 GetLocalPosition(void* o) { return T(o)->localPosition(); }
void SetLocalPosition(void* o, glm::vec3 v) { T(o)->SetLocalPosition(v); }
glm::vec3 GetLocalScale(void* o) { return T(o)->localScale(); }
void SetLocalScale(void* o, glm::vec3 v) { T(o)->SetLocalScale(v); }
glm::quat GetRotation(void* o) { return T(o)->rotation(); }
void SetRotation(void* o, glm::quat q) { T(o)->SetRotation(q); }
glm::quat GetLocalRotation(void* o) { return T(o)->localRotation(); }
void SetLocalRotation(void* o, glm::quat q) { T(o)->SetLocalRotation(q); }
// Presents the local rotation as a vec3, so that the vector punches and shakes can drive it. Many
// angle triples describe one rotation, so the triple read here need not be the one last written.
glm::vec3 GetLocalEuler(void* o) { return Rotation::ToEuler(T(o)->localRotation()); }
void SetLocalEuler(void* o, glm::vec3 v) { T(o)->SetLocalRotation(Rotation::Euler(v)); }

// One axis of a vector; the others are left as they are when written.
template <int Axis>
float PositionAxis(const Transform* t) {
  return t->position()[Axis];
}
template <int Axis>
void SetPositionAxis(Transform* t, float v) {
  // Read afresh on every write, not remembered from the start: a MoveX and a MoveY tween can then
  // run on one transform without each undoing the other's axis.
  glm::vec3 p = t->position();
  p[Axis] = v;
  t->SetPosition(p);
}
template <int Axis>
float LocalPositionAxis(const Transform* t) {
  return t->localPosition()[Axis];
}
template <int Axis>
void SetLocalPositionAxis(Transform* t, float v) {
  glm::vec3 p = t->localPosition();
  p[Axis] = v;
  t->SetLocalPosition(p);
}
template <int Axis>
float ScaleAxis(const Transform* t) {
  return t->localScale()[Axis];
}
template <int Axis>
void SetScaleAxis(Transform* t, float v) {
  glm::vec3 s = t->localScale();
  s[Axis] = v;
  t->SetLocalScale(s);
}

// Pairs the transform with a getter and setter. Both must work in the same space, or the start
// value read would not match what is written back.
TweenAccessor<glm::vec3> Vec(Transform* t, glm::vec3 (*get)(void*), void (*set)(void*, glm::vec3)) {
  return {t, get, set};
}
// Takes a flag where Vec takes functions, so getter and setter cannot be mixed between world and
// local space.
TweenAccessor<glm::quat> Quat(Transform* t, bool local) {
  return local ? TweenAccessor<glm::quat>{t, GetLocalRotation, SetLocalRotation}
               : TweenAccessor<glm::quat>{t, GetRotation, SetRotation};
}

// --- kinds of tween ----------------------------------------------------------------------

// Rotation through Euler angles (the Fast and Beyond360 modes).
class EulerTween : public PropertyTween {
 public:
  EulerTween(TweenAccessor<glm::quat> access, const glm::vec3& end, RotateMode mode)
      : access_(access), end_(end), mode_(mode) {}

 protected:
  // Fixes the start angles and the change per axis; Apply only scales that change. end_ itself is
  // left as given, and a relative end is added to the start in a local copy.
  void Begin() override {
    start_ = Rotation::ToEuler(access_.get(access_.object));
    glm::vec3 target = relative ? start_ + end_ : end_;
    // Fast takes each axis's DeltaAngle. The other mode keeps the plain difference, so going from
    // 0 to 720 on an axis is a change of 720 and makes two full turns.
    if (mode_ == RotateMode::Fast)
      delta_ = {Mathf::DeltaAngle(start_.x, target.x), Mathf::DeltaAngle(start_.y, target.y),
                Mathf::DeltaAngle(start_.z, target.z)};
    else
      delta_ = target - start_;
    // The distance is the length of the three angle changes taken as a vector: (30, 40, 0) counts
    // as 50.
    if (speedBased) SetDistance(glm::length(delta_));
  }
  // Blends angles and converts to a quaternion only at the end. Blending two quaternions would
  // lose whole turns, since a quaternion does not record them.
  void Apply(float e) override { access_.set(access_.object, Rotation::Euler(start_ + delta_ * e)); }

 private:
  TweenAccessor<glm::quat> access_;
  glm::vec3 end_, start_{0.0f}, delta_{0.0f};
  RotateMode mode_;
};

// Horizontal travel with the tween's ease; each hop a parabola of height `power` on top.
class JumpTween : public PropertyTween {
 public:
  // A jump count of zero or less is treated as one, which also keeps the last hop's index in Apply
  // from going negative.
  JumpTween(TweenAccessor<glm::vec3> access, const glm::vec3& end, float power, int jumps)
      : access_(access), end_(end), power_(power), jumps_(std::max(jumps, 1)) {}

 protected:
  void Begin() override {
    start_ = access_.get(access_.object);
    // Turns end_ from an offset into an absolute point in place, so a second run of Begin would
    // add the start again.
    if (relative) end_ += start_;
    // Measures the straight line from start to end; the height of the hops does not count towards
    // the distance.
    if (speedBased) SetDistance(glm::length(end_ - start_));
  }
  void Apply(float e) override {
    glm::vec3 p = TweenValue<glm::vec3>::Lerp(start_, end_, e);
    // At and beyond both ends no hop is added, so the tween starts and lands at the interpolated
    // point, even when an ease overshoots.
    if (e > 0.0f && e < 1.0f) {
      // Splits progress into a hop number and a place u within that hop. With 2 jumps, e = 0.25
      // gives at = 0.5, hop 0 and u = 0.5, where 4 * u * (1 - u) is 1 and the height is the full
      // power_. At e = 0.5, u is 0 and the object touches down between hops.
      float at = e * float(jumps_);
      // Rounding can bring at up to jumps_ when e is just under 1; the limit keeps that in the
      // last hop, where u = 1 adds no height.
      int hop = std::min(int(at), jumps_ - 1);
      float u = at - float(hop);
      p.y += power_ * 4.0f * u * (1.0f - u);
    }
    // Rounds after the hop is added, so the height snaps to whole units too.
    if (snapping) p = glm::round(p);
    access_.set(access_.object, p);
  }

 private:
  TweenAccessor<glm::vec3> access_;
  glm::vec3 end_, start_{0.0f};
  float power_;
  int jumps_;
};

// Moves an object along a path through waypoints and, if asked, turns it to face the way it
// travels. The path can be built only in Begin, because its first point is wherever the object is
// at that moment.
class PathTween : public PropertyTween {
 public:
  PathTween(TweenAccessor<glm::vec3> position, TweenAccessor<glm::quat> rotation, std::vector<glm::vec3> waypoints,
            const PathOptions& options)
      : position_(position), rotation_(rotation), waypoints_(std::move(waypoints)), options_(options) {}

 protected:
  void Begin() override {
    glm::vec3 start = position_.get(position_.object);
    std::vector<glm::vec3> points;
    points.reserve(waypoints_.size() + 1);
    points.push_back(start);
    // Relative waypoints are each measured from the start, not from the one before: from x = 1,
    // offsets 2 and 4 give points at 3 and 5.
    for (const glm::vec3& w : waypoints_) points.push_back(relative ? start + w : w);
    auto kind = options_.kind == PathOptions::Kind::Linear ? CatmullRomPath::Kind::Linear : CatmullRomPath::Kind::CatmullRom;
    path_ = CatmullRomPath(std::move(points), options_.resolution, kind);
    // path_ has the points from here on, so the list's memory is released. Begin cannot build the
    // same path a second time.
    waypoints_.clear();
    waypoints_.shrink_to_fit();
    // The object's own forward axis is turned onto the path's direction.
    axisFix_ = glm::inverse(Rotation::LookRotation(options_.forward, options_.up));
    if (speedBased) SetDistance(path_.Length());
  }
  void Apply(float e) override {
    // From e = 1 on, the last waypoint is used as it stands, so the object ends exactly there and
    // an ease that overshoots does not carry it past.
    glm::vec3 p = e >= 1.0f ? path_.Points().back() : path_.PointAt(e);
    if (snapping) p = glm::round(p);
    position_.set(position_.object, p);
    // A negative lookAhead turns facing off, and only the position is written.
    if (options_.lookAhead < 0.0f || !rotation_.set) return;
    float ahead = e + options_.lookAhead;
    // Near the end there is no path left to look ahead on, so the direction comes from a point
    // behind instead. With e = 0.95 and lookAhead = 0.1, ahead is 1.05, and the object faces from
    // the point at 0.85 towards p.
    glm::vec3 direction = ahead <= 1.0f ? path_.PointAt(ahead) - p : p - path_.PointAt(std::max(0.0f, e - options_.lookAhead));
    glm::quat current = rotation_.get(rotation_.object);
    if (glm::length(direction) < 1e-6f) return;  // no direction: keep the rotation it has
    // The right-hand factor acts first: axisFix_ brings the object's chosen forward axis to the
    // one LookRotation starts from, and the look rotation then turns that onto the direction.
    rotation_.set(rotation_.object, glm::normalize(Rotation::LookRotation(direction, options_.up, current) * axisFix_));
  }

 private:
  TweenAccessor<glm::vec3> position_;
  TweenAccessor<glm::quat> rotation_;
  // Held only until Begin moves the points into path_.
  std::vector<glm::vec3> waypoints_;
  PathOptions options_;
  CatmullRomPath path_;
  glm::quat axisFix_{1.0f, 0.0f, 0.0f, 0.0f};
};

// True means the caller must stop. The null test has to come first, as IsDestroyed is called
// through the pointer; the shortcut's name goes into the log to show which call failed.
bool Missing(Transform* t, const char* shortcut) {
  if (t && !t->IsDestroyed()) return false;
  Log::Errorf("TransformTweens::{}: no transform to tween", shortcut);
  return true;
}

Tween Snapped(Tween t, bool snapping) {
  if (snapping) t.SetSnapping(true);
  return t;
}

// Shortest goes through a quaternion, so whole turns in euler are dropped and 370 ends at the same
// rotation as 10. The other modes keep the angles and use EulerTween.
Tween RotateTo(Transform* t, const glm::vec3& euler, float duration, RotateMode mode, bool local) {
  if (mode == RotateMode::Shortest)
    return local ? TransformTweens::LocalRotateQuaternion(t, Rotation::Euler(euler), duration)
                 : TransformTweens::RotateQuaternion(t, Rotation::Euler(euler), duration);
  return Tweens::Add(std::make_unique<EulerTween>(Quat(t, local), euler, mode), TweenTarget(t), duration);
}

// The local flag picks the accessor and so the space in which end is read. The hops follow that
// space's y axis, since JumpTween adds its height to y.
Tween JumpTo(Transform* t, const glm::vec3& end, float power, int jumps, float duration, bool snapping, bool local) {
  auto access = local ? Vec(t, GetLocalPosition, SetLocalPosition) : Vec(t, GetPosition, SetPosition);
  return Snapped(Tweens::Add(std::make_unique<JumpTween>(access, end, power, jumps), TweenTarget(t), duration), snapping);
}

// Position and rotation use the same local flag, so the direction worked out from path points is
// in the space of the rotation it sets.
Tween PathThrough(Transform* t, std::vector<glm::vec3> waypoints, float duration, const PathOptions& options,
                  bool local) {
  auto position = local ? Vec(t, GetLocalPosition, SetLocalPosition) : Vec(t, GetPosition, SetPosition);
  auto node = std::make_unique<PathTween>(position, Quat(t, local), std::move(waypoints), options);
  return Tweens::Add(std::move(node), TweenTarget(t), duration);
}

}  // namespace

// --- moves -----------------------------------------------------------------------------

Tween TransformTweens::Move(Transform* t, const glm::vec3& end, float duration, bool snapping) {
  if (Missing(t, "Move")) return {};
  return Snapped(Tweens::To<&Transform::position, &Transform::SetPosition>(t, end, duration), snapping);
}
Tween TransformTweens::MoveX(Transform* t, float end, float duration, bool snapping) {
  if (Missing(t, "MoveX")) return {};
  // Tweens a single float, with the accessor filling in the other two axes at each write.
  return Snapped(Tweens::To<&PositionAxis<0>, &SetPositionAxis<0>>(t, end, duration), snapping);
}
Tween TransformTweens::MoveY(Transform* t, float end, float duration, bool snapping) {
  if (Missing(t, "MoveY")) return {};
  return Snapped(Tweens::To<&PositionAxis<1>, &SetPositionAxis<1>>(t, end, duration), snapping);
}
Tween TransformTweens::MoveZ(Transform* t, float end, float duration, bool snapping) {
  if (Missing(t, "MoveZ")) return {};
  return Snapped(Tweens::To<&PositionAxis<2>, &SetPositionAxis<2>>(t, end, duration), snapping);
}
Tween TransformTweens::LocalMove(Transform* t, const glm::vec3& end, float duration, bool snapping) {
  if (Missing(t, "LocalMove")) return {};
  return Snapped(Tweens::To<&Transform::localPosition, &Transform::SetLocalPosition>(t, end, duration), snapping);
}
Tween TransformTweens::LocalMoveX(Transform* t, float end, float duration, bool snapping) {
  if (Missing(t, "LocalMoveX")) return {};
  return Snapped(Tweens::To<&LocalPositionAxis<0>, &SetLocalPositionAxis<0>>(t, end, duration), snapping);
}
Tween TransformTweens::LocalMoveY(Transform* t, float end, float duration, bool snapping) {
  if (Missing(t, "LocalMoveY")) return {};
  return Snapped(Tweens::To<&LocalPositionAxis<1>, &SetLocalPositionAxis<1>>(t, end, duration), snapping);
}
Tween TransformTweens::LocalMoveZ(Transform* t, float end, float duration, bool snapping) {
  if (Missing(t, "LocalMoveZ")) return {};
  return Snapped(Tweens::To<&LocalPositionAxis<2>, &SetLocalPositionAxis<2>>(t, end, duration), snapping);
}

// --- rotations -------------------------------------------------------------------------

Tween TransformTweens::Rotate(Transform* t, const glm::vec3& euler, float duration, RotateMode mode) {
  if (Missing(t, "Rotate")) return {};
  return RotateTo(t, euler, duration, mode, false);
}
Tween TransformTweens::LocalRotate(Transform* t, const glm::vec3& euler, float duration, RotateMode mode) {
  if (Missing(t, "LocalRotate")) return {};
  return RotateTo(t, euler, duration, mode, true);
}
Tween TransformTweens::RotateQuaternion(Transform* t, const glm::quat& end, float duration) {
  // Also reached from Rotate in Shortest mode, after the angles have been converted.
  if (Missing(t, "RotateQuaternion")) return {};
  return Tweens::To<&Transform::rotation, &Transform::SetRotation>(t, end, duration);
}
Tween TransformTweens::LocalRotateQuaternion(Transform* t, const glm::quat& end, float duration) {
  if (Missing(t, "LocalRotateQuaternion")) return {};
  return Tweens::To<&Transform::localRotation, &Transform::SetLocalRotation>(t, end, duration);
}

// --- scale -----------------------------------------------------------------------------

Tween TransformTweens::Scale(Transform* t, const glm::vec3& end, float duration) {
  if (Missing(t, "Scale")) return {};
  // Works on the local scale, as do the single-axis versions and the scale punch and shake.
  return Tweens::To<&Transform::localScale, &Transform::SetLocalScale>(t, end, duration);
}
Tween TransformTweens::ScaleX(Transform* t, float end, float duration) {
  if (Missing(t, "ScaleX")) return {};
  return Tweens::To<&ScaleAxis<0>, &SetScaleAxis<0>>(t, end, duration);
}
Tween TransformTweens::ScaleY(Transform* t, float end, float duration) {
  if (Missing(t, "ScaleY")) return {};
  return Tweens::To<&ScaleAxis<1>, &SetScaleAxis<1>>(t, end, duration);
}
Tween TransformTweens::ScaleZ(Transform* t, float end, float duration) {
  if (Missing(t, "ScaleZ")) return {};
  return Tweens::To<&ScaleAxis<2>, &SetScaleAxis<2>>(t, end, duration);
}

// --- punch and shake -------------------------------------------------------------------

Tween TransformTweens::PunchScale(Transform* t, const glm::vec3& punch, float duration, float vibrato,
                                  float elasticity) {
  if (Missing(t, "PunchScale")) return {};
  return Tweens::Punch(TweenTarget(t), Vec(t, GetLocalScale, SetLocalScale), punch, duration, vibrato, elasticity);
}
Tween TransformTweens::PunchPosition(Transform* t, const glm::vec3& punch, float duration, float vibrato,
                                     float elasticity, bool snapping) {
  if (Missing(t, "PunchPosition")) return {};
  return Snapped(
      Tweens::Punch(TweenTarget(t), Vec(t, GetLocalPosition, SetLocalPosition), punch, duration, vibrato, elasticity),
      snapping);
}
Tween TransformTweens::PunchRotation(Transform* t, const glm::vec3& punch, float duration, float vibrato,
                                     float elasticity) {
  if (Missing(t, "PunchRotation")) return {};
  // The punch is given in Euler angles and passes through GetLocalEuler and SetLocalEuler at each
  // read and write.
  return Tweens::Punch(TweenTarget(t), Vec(t, GetLocalEuler, SetLocalEuler), punch, duration, vibrato, elasticity);
}

// Here snapping comes before fadeOut, while ShakeScale and ShakeRotation have fadeOut in that
// sixth place; a bool passed by position means something different in each.
Tween TransformTweens::ShakePosition(Transform* t, float duration, const glm::vec3& strength, float vibrato,
                                     float randomness, bool snapping, bool fadeOut) {
  if (Missing(t, "ShakePosition")) return {};
  return Snapped(Tweens::Shake(TweenTarget(t), Vec(t, GetLocalPosition, SetLocalPosition), duration, strength, vibrato,
                               randomness, fadeOut),
                 snapping);
}
Tween TransformTweens::ShakeScale(Transform* t, float duration, const glm::vec3& strength, float vibrato,
                                  float randomness, bool fadeOut) {
  if (Missing(t, "ShakeScale")) return {};
  return Tweens::Shake(TweenTarget(t), Vec(t, GetLocalScale, SetLocalScale), duration, strength, vibrato, randomness,
                       fadeOut);
}
Tween TransformTweens::ShakeRotation(Transform* t, float duration, const glm::vec3& strength, float vibrato,
                                     float randomness, bool fadeOut) {
  if (Missing(t, "ShakeRotation")) return {};
  return Tweens::Shake(TweenTarget(t), Vec(t, GetLocalEuler, SetLocalEuler), duration, strength, vibrato, randomness,
                       fadeOut);
}

// --- jump and path ---------------------------------------------------------------------

Tween TransformTweens::Jump(Transform* t, const glm::vec3& end, float power, int jumps, float duration, bool snapping) {
  if (Missing(t, "Jump")) return {};
  return JumpTo(t, end, power, jumps, duration, snapping, false);
}
// Here end and the hop height are in the parent's space, so under a tilted parent the hops tilt
// with it.
Tween TransformTweens::LocalJump(Transform* t, const glm::vec3& end, float power, int jumps, float duration,
                                 bool snapping) {
  if (Missing(t, "LocalJump")) return {};
  return JumpTo(t, end, power, jumps, duration, snapping, true);
}

// Takes the waypoints by value and moves them on to the node, so a caller that moves its list in
// avoids a copy.
Tween TransformTweens::Path(Transform* t, std::vector<glm::vec3> waypoints, float duration, const PathOptions& options) {
  if (Missing(t, "Path")) return {};
  return PathThrough(t, std::move(waypoints), duration, options, false);
}
Tween TransformTweens::LocalPath(Transform* t, std::vector<glm::vec3> waypoints, float duration,
                                 const PathOptions& options) {
  if (Missing(t, "LocalPath")) return {};
  // Both the waypoints and the facing are local here, with true choosing the local accessors for
  // each.
  return PathThrough(t, std::move(waypoints), duration, options, true);
}

}  // namespace engine
