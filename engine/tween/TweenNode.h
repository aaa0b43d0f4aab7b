#pragma once
// The tween core: one node per tween, driven by the tween step (Tweens.h) through Goto.
// Kinds of tween are classes derived from PropertyTween: they take their start values in
// Begin (called once, when the tween begins to play) and write the value of an eased
// fraction in Apply. Modules tween their own values without a class of their own through
// ValueTween (any value with a getter and setter), PunchTween and ShakeTween, made by the
// functions of Tweens; a truly new kind derives from PropertyTween and is handed to
// Tweens::Add.
//
// Values are reached through TweenAccessor (an object pointer and two plain functions) or,
// faster, through a getter and setter known at compile time (StaticAccess), so the step makes
// no allocation and no std::function call per tween. Nodes are laid out so the step reads two
// cache lines of each, and prefetches the tweens a little ahead.

#include <cmath>
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Color.h"
#include "engine/math/Rotation.h"
#include "engine/objects/Object.h"
#include "engine/tween/Ease.h"

namespace engine {

class AnimationCurve;
class TweenNode;

enum class LoopType : std::uint8_t {
  Restart,  // each pass starts again from the start values
  Yoyo,     // every other pass plays backwards
};

// Names one tween; stays safe to hold after the tween has ended (it then finds nothing).
struct TweenId {
  std::uint32_t slot = 0;
  std::uint64_t serial = 0;  // 0: no tween
  friend bool operator==(const TweenId&, const TweenId&) = default;
};

// What a tween animates: an identity for Kill, Complete and IsTweening by target and,
// for an engine object, its lifetime, so the tween dies silently with the object.
struct TweenTarget {
  const void* id = nullptr;
  std::weak_ptr<const void> life;
  bool hasLife = false;

  TweenTarget() = default;
  TweenTarget(std::nullptr_t) {}
  TweenTarget(const void* identity) : id(identity) {}
  template <class O>
    requires std::is_base_of_v<Object, O>
  TweenTarget(const O* object) : id(object), hasLife(object != nullptr) {
    if (object) life = object->LifetimeToken();
  }
  // An identity with the lifetime of another object (a value owned by that object).
  TweenTarget(const void* identity, const Object* owner) : id(identity), hasLife(owner != nullptr) {
    if (owner) life = owner->LifetimeToken();
  }
  bool Alive() const { return !hasLife || !life.expired(); }
};

// Reads and writes one value of one object through plain functions. Values go by value, in
// registers: the step calls `set` for every tween.
template <class T>
struct TweenAccessor {
  void* object = nullptr;
  T (*get)(void* object) = nullptr;
  void (*set)(void* object, T value) = nullptr;
};

// An accessor from a getter and a setter known at compile time (member functions, or free
// functions taking the object first): Access<&Transform::localScale, &Transform::SetLocalScale>(t).
template <auto Getter, auto Setter, class O>
auto Access(O* object) {
  using T = std::remove_cvref_t<std::invoke_result_t<decltype(Getter), O*>>;
  return TweenAccessor<T>{const_cast<std::remove_const_t<O>*>(object),
                          [](void* o) -> T { return std::invoke(Getter, static_cast<O*>(o)); },
                          [](void* o, T v) { std::invoke(Setter, static_cast<O*>(o), v); }};
}
// An accessor of a public field: AccessField<&Camera::fieldOfView>(camera).
template <auto Field, class O>
auto AccessField(O* object) {
  using T = std::remove_cvref_t<std::invoke_result_t<decltype(Field), O*>>;
  return TweenAccessor<T>{object, [](void* o) -> T { return static_cast<O*>(o)->*Field; },
                          [](void* o, T v) { static_cast<O*>(o)->*Field = v; }};
}

// The arithmetic tweens need of a value type: interpolation (exact at 0 and 1), distance
// (for speed-based tweens), the sum a relative tween adds, and snapping to whole units.
template <class T>
struct TweenValue;

template <>
struct TweenValue<float> {
  // a + (b - a) × 0 is a exactly; only the end needs a test.
  static float Lerp(float a, float b, float t) { return t == 1.0f ? b : a + (b - a) * t; }
  static float Distance(float a, float b) { return std::fabs(b - a); }
  static float Add(float a, float b) { return a + b; }
  static float Scale(float a, float k) { return a * k; }
  static float Snap(float v) { return std::round(v); }
};

template <class V>
struct VectorTweenValue {
  static V Lerp(const V& a, const V& b, float t) { return t == 1.0f ? b : a + (b - a) * t; }
  static float Distance(const V& a, const V& b) { return glm::length(b - a); }
  static V Add(const V& a, const V& b) { return a + b; }
  static V Scale(const V& a, float k) { return a * k; }
  static V Snap(const V& v) { return glm::round(v); }
};
template <>
struct TweenValue<glm::vec2> : VectorTweenValue<glm::vec2> {};
template <>
struct TweenValue<glm::vec3> : VectorTweenValue<glm::vec3> {};
template <>
struct TweenValue<glm::vec4> : VectorTweenValue<glm::vec4> {};

template <>
struct TweenValue<Color> {
  static Color Lerp(const Color& a, const Color& b, float t) {
    return t == 1.0f ? b : (t == 0.0f ? a : Color::LerpUnclamped(a, b, t));
  }
  static float Distance(const Color& a, const Color& b) {
    Color d = b - a;
    return std::sqrt(d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a);
  }
  static Color Add(const Color& a, const Color& b) { return a + b; }
  static Color Scale(const Color& a, float k) { return a * k; }
  static Color Snap(const Color& v) { return v; }  // colours are not snapped
};

template <>
struct TweenValue<glm::quat> {
  static glm::quat Lerp(const glm::quat& a, const glm::quat& b, float t) {
    return t == 1.0f ? b : (t == 0.0f ? a : Rotation::SlerpUnclamped(a, b, t));
  }
  static float Distance(const glm::quat& a, const glm::quat& b) { return Rotation::Angle(a, b); }  // degrees
  // A relative rotation turns the start by the given rotation, in the start's own frame.
  static glm::quat Add(const glm::quat& a, const glm::quat& b) { return glm::normalize(a * b); }
  static glm::quat Snap(const glm::quat& v) { return v; }
};

// What few tweens have: callbacks, a keyed ease, a sequence around them, storage for
// std::function accessors. Kept out of the node so the step reads little memory per tween.
struct TweenExtras {
  std::function<void()> onComplete;
  std::function<void()> onUpdate;
  std::shared_ptr<const AnimationCurve> curve;
  std::shared_ptr<void> storage;
  TweenNode* parent = nullptr;  // the sequence it is in
};

class TweenNode {
 public:
  TweenNode() = default;
  virtual ~TweenNode();
  TweenNode(const TweenNode&) = delete;
  TweenNode& operator=(const TweenNode&) = delete;
  // Cache-line aligned, so the step's fields and a kind's values share two lines.
  static void* operator new(std::size_t size) { return ::operator new(size, std::align_val_t(64)); }
  static void operator delete(void* p) { ::operator delete(p, std::align_val_t(64)); }

  // Moves the tween to `time` seconds of its own clock (its delay included) and applies the
  // values there, with its callbacks.
  virtual void Goto(double time) = 0;
  // Jumps to the end and applies the values there: the end of the last pass, or, for endless
  // loops, of the pass `at` (its own time) lies in. A tween that had not begun takes its start
  // values first.
  virtual void Finish(double at) = 0;
  // Back to before its first pass, keeping its start values (a restarting sequence).
  virtual void Rewind();
  // Does this tween, or for a sequence one inside it, animate `identity`?
  virtual bool Targets(const void* identity) const { return targetId == identity && TargetAlive(); }
  virtual bool IsSequence() const { return false; }
  // Seconds of one pass.
  virtual double PassLength() const { return double(duration); }
  // Delay + pass × loops; infinity for endless loops.
  double Span() const;

  TweenTarget Target() const {
    TweenTarget t;
    t.id = targetId;
    t.life = life;
    t.hasLife = hasLife;
    return t;
  }
  void SetTarget(const TweenTarget& t) {
    targetId = t.id;
    life = t.life;
    hasLife = t.hasLife;
    probe = hasLife ? life.lock().get() : nullptr;
  }
  bool TargetAlive() const { return !hasLife || !life.expired(); }
  TweenNode* Parent() const { return extras ? extras->parent : nullptr; }

  TweenExtras& Extras() {
    if (!extras) extras = std::make_unique<TweenExtras>();
    return *extras;
  }
  void FireUpdate() {
    if (extras && extras->onUpdate && !killed) extras->onUpdate();
  }
  void FireComplete() {
    if (extras && extras->onComplete) extras->onComplete();
  }

  // The first cache line: everything the step reads for every tween.
  double origin = 0.0;  // playing: the clock reading at which its own time was 0; paused: its time
  // An address inside the target's lifetime block, which the step prefetches a few tweens
  // ahead (the lifetime check would otherwise wait on memory); never read.
  const void* probe = nullptr;
  float duration = 0.0f;  // of one pass; a speed-based tween holds its speed here until it begins
  float delay = 0.0f;
  float overshoot = kBackOvershoot;
  int loops = 1;  // -1: endless
  Ease ease = kDefaultEase;
  LoopType loopType = LoopType::Restart;
  bool unscaled : 1 = false;
  bool relative : 1 = false;
  bool speedBased : 1 = false;
  bool snapping : 1 = false;
  bool begun : 1 = false;     // start values taken
  bool finished : 1 = false;  // at the end of its last pass
  bool playing : 1 = true;
  bool killed : 1 = false;
  bool completing : 1 = false;
  bool nested : 1 = false;  // inside a sequence, which drives it
  bool hasLife : 1 = false;
  std::uint32_t slot = 0;  // in the tween manager
  std::unique_ptr<TweenExtras> extras;
  const void* targetId = nullptr;
  // The second line begins with the target's lifetime; a kind's own values follow.
  std::weak_ptr<const void> life;

 protected:
  // The ease applied to a fraction of a pass; exact at 0 and 1 for the standard eases.
  float Eased(float fraction) const {
    if (ease == Ease::Curve) return CurveEased(fraction);
    if (fraction <= 0.0f) return 0.0f;
    if (fraction >= 1.0f) return 1.0f;
    return EaseValue(ease, fraction, overshoot);
  }
  float CurveEased(float fraction) const;
};

// A tween of values over one duration, with delay and loops: every kind but sequences.
// Derived kinds may override Goto with GotoWith and a non-virtual call of their own Apply,
// for the step's fast path.
class PropertyTween : public TweenNode {
 public:
  void Goto(double at) override {
    GotoWith(at, [this](float eased) { Apply(eased); });
  }
  void Finish(double at) override;

 protected:
  // Takes the start values (and, when speed-based, sets the duration by SetDistance).
  virtual void Begin() {}
  // Writes the value for an eased fraction of the way (0 start, 1 end).
  virtual void Apply(float eased) = 0;
  // A speed-based tween turns its speed into a duration once its distance is known.
  void SetDistance(double distance);

  template <class ApplyFn>
  void GotoWith(double at, ApplyFn&& apply) {
    float p = float(at) - delay;
    // The common case, kept short: begun, one pass, somewhere inside it (so no clamping).
    if (begun && loops == 1 && p >= 0.0f && p + 1e-6f < duration) {
      if (finished) finished = false;  // a sequence playing back over it
      float f = p / duration;
      apply(ease == Ease::Curve ? CurveEased(f) : EaseValue(ease, f, overshoot));
      FireUpdate();
      return;
    }
    GotoSlow(at);
  }

 private:
  void GotoSlow(double at);
  void Render(double pass, double local);
  void BeginOnce();
};

// How a ValueTween reaches its value: through a TweenAccessor's plain functions, or through a
// getter and setter known at compile time (StaticAccess), which the compiler can inline.
template <class T>
struct DynamicAccess {
  TweenAccessor<T> accessor;
  T Get() const { return accessor.get(accessor.object); }
  void Set(T v) const { accessor.set(accessor.object, v); }
};
template <class T, class O, auto Getter, auto Setter>
struct StaticAccess {
  O* object;
  // Plain calls rather than std::invoke: the compiler inlines these reliably.
  T Get() const {
    if constexpr (std::is_member_function_pointer_v<decltype(Getter)>)
      return (object->*Getter)();
    else
      return Getter(object);
  }
  void Set(T v) const {
    if constexpr (std::is_member_function_pointer_v<decltype(Setter)>)
      (object->*Setter)(v);
    else
      Setter(object, v);
  }
};

// Any value from its getter to an end value (or by it, when relative).
template <class T, class Access = DynamicAccess<T>>
class ValueTween : public PropertyTween {
 public:
  using Ops = TweenValue<T>;
  ValueTween(Access access, const T& endValue) : access_(access), end_(endValue) {}
  ValueTween(TweenAccessor<T> accessor, const T& endValue)
    requires std::is_same_v<Access, DynamicAccess<T>>
      : access_{accessor}, end_(endValue) {}
  // Keeps a std::function getter and setter alive for the accessor (made once, at creation).
  void Own(std::shared_ptr<void> storage) { Extras().storage = std::move(storage); }
  void Goto(double at) final {
    GotoWith(at, [this](float eased) { Write(eased); });
  }

 protected:
  void Begin() override {
    start_ = access_.Get();
    if (relative) end_ = Ops::Add(start_, end_);
    if (speedBased) SetDistance(Ops::Distance(start_, end_));
  }
  void Apply(float eased) final { Write(eased); }

  // Each way ends in its own call, so the value goes straight from registers to the setter
  // (a value merged from several ways is spilled to the stack and read back, slowly).
  [[gnu::always_inline]] void Write(float eased) {
    if (snapping) return WriteSnapped(eased);
    if (eased == 1.0f) return access_.Set(end_);
    access_.Set(Ops::Lerp(start_, end_, eased));
  }
  [[gnu::noinline]] void WriteSnapped(float eased) { access_.Set(Ops::Snap(Ops::Lerp(start_, end_, eased))); }

  Access access_;
  T start_{};
  T end_;
};

namespace tween_detail {
// The punch's offset at eased fraction e, as a multiple of the punch: `swings` half waves that
// die away linearly, each swing back past the start shortened by elasticity; 0 at e = 1.
float PunchShape(float e, int swings, float elasticity);
// How many swings (or shakes) a punch (or shake) of this duration and vibrato makes.
int SwingCount(double duration, float vibrato);
// Shake offsets (unit scale, per axis multiplied by the strength later): `count` points, the
// first and last zero, each new direction within `randomness` degrees of the reverse of the last.
std::vector<glm::vec3> ShakePoints(int count, float randomness, bool fadeOut, bool planar);
}  // namespace tween_detail

// Moves a value out by `punch` and back, swinging around the start; ends exactly at the start.
// vibrato: swings per second; elasticity 0..1: how far each swing goes back past the start.
template <class T>
class PunchTween : public PropertyTween {
 public:
  using Ops = TweenValue<T>;
  PunchTween(TweenAccessor<T> access, const T& punch, float vibrato, float elasticity)
      : access_(access), punch_(punch), vibrato_(vibrato), elasticity_(elasticity) {}

 protected:
  void Begin() override {
    start_ = access_.get(access_.object);
    swings_ = tween_detail::SwingCount(duration, vibrato_);
  }
  void Apply(float eased) override {
    T v = eased >= 1.0f ? start_ : Ops::Add(start_, Ops::Scale(punch_, tween_detail::PunchShape(eased, swings_, elasticity_)));
    if (snapping) v = Ops::Snap(v);
    access_.set(access_.object, v);
  }

  TweenAccessor<T> access_;
  T start_{};
  T punch_;
  float vibrato_, elasticity_;
  int swings_ = 1;
};

// Shakes a 2D or 3D value around its start: random offsets up to `strength` (per axis), fading
// out if asked, ending exactly at the start. vibrato: shakes per second; randomness: degrees
// (0..180) by which each shake may stray from the reverse of the one before.
template <class T>
  requires std::same_as<T, glm::vec2> || std::same_as<T, glm::vec3>
class ShakeTween : public PropertyTween {
 public:
  using Ops = TweenValue<T>;
  ShakeTween(TweenAccessor<T> access, const T& strength, float vibrato, float randomness, bool fadeOut)
      : access_(access), strength_(strength), vibrato_(vibrato), randomness_(randomness), fadeOut_(fadeOut) {}

 protected:
  void Begin() override {
    start_ = access_.get(access_.object);
    points_ = tween_detail::ShakePoints(tween_detail::SwingCount(duration, vibrato_) + 1, randomness_, fadeOut_,
                                        std::is_same_v<T, glm::vec2>);
  }
  void Apply(float eased) override {
    T v = start_;
    if (eased > 0.0f && eased < 1.0f && points_.size() >= 2) {
      float at = eased * float(points_.size() - 1);
      auto i = std::size_t(at);
      if (i >= points_.size() - 1) i = points_.size() - 2;
      glm::vec3 offset = points_[i] + (points_[i + 1] - points_[i]) * (at - float(i));
      if constexpr (std::is_same_v<T, glm::vec2>)
        v = start_ + glm::vec2(offset) * strength_;
      else
        v = start_ + offset * strength_;
    }
    if (snapping) v = Ops::Snap(v);
    access_.set(access_.object, v);
  }

  TweenAccessor<T> access_;
  T start_{};
  T strength_;
  float vibrato_, randomness_;
  bool fadeOut_;
  std::vector<glm::vec3> points_;
};

// Waits, then calls its on-complete: a delayed call.
class CallTween : public PropertyTween {
 protected:
  void Apply(float) override {}
};

}  // namespace engine
