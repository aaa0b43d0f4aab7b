#pragma once
// Tweens: values animated over time by the frame's tween step (step 6: after Update and the
// timed routines, before LateUpdate), in game time unless set to real time.
//
// Rules every tween follows:
// - It plays at once when made (a sequence may be made paused). It takes its start values
//   in the tween step that first plays it: this frame's step when made before it, or, with a
//   delay, the step in which the delay ends. A tween made earlier in a frame than the step
//   begins at its start; its clock runs from the moment it was made.
// - Duration 0 ends in that first step, with the end values.
// - Ease OutQuad unless set; the delay runs once, before the first pass, not per loop.
// - Kill stops it without callbacks. Complete applies the end values (a sequence's pending
//   callbacks run in time order), runs on-complete, then kills; an endless loop completes at
//   the end of the pass it is in.
// - A tween whose target has a lifetime (an engine object) dies silently with it; a tween
//   inside a sequence whose object dies is skipped while the rest plays on.
// - Callbacks may make, kill and complete tweens, their own included. A callback that throws
//   is logged and its tween is killed.
//
// The generic core tweens any value through a TweenAccessor (plain functions, no allocation
// per step) or a std::function getter and setter. Modules add shortcuts on top of it with their
// component as target, as TransformTweens does for transforms:
//
//   Tween FadeTo(Image* image, float alpha, float seconds) {
//     return Tweens::To<&Image::Alpha, &Image::SetAlpha>(image, alpha, seconds);
//   }
//
// The tween step plugs itself into the engine's Tweens stage when the first tween is made,
// and again after Engine::Reset (tweens made before a reset are dropped with the old world).

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenNode.h"

namespace engine {

class Tweens {
 public:
  template <auto Getter, class O>
  using ValueOf = std::remove_cvref_t<std::invoke_result_t<decltype(Getter), O*>>;

  // --- Making tweens ---------------------------------------------------------------------

  // The value from where it is to endValue over `duration` seconds.
  template <class T>
  static Tween To(const TweenTarget& target, TweenAccessor<T> access, const T& endValue, float duration) {
    return Add(std::make_unique<ValueTween<T>>(access, endValue), target, duration);
  }
  // The same through a getter and setter known at compile time, the object as target:
  // Tweens::To<&Transform::localScale, &Transform::SetLocalScale>(t, glm::vec3(2), 1.0f).
  // The calls are direct (inlined), the fastest way to tween a value.
  template <auto Getter, auto Setter, class O>
  static Tween To(O* object, const std::type_identity_t<ValueOf<Getter, O>>& endValue, float duration) {
    using T = ValueOf<Getter, O>;
    using A = StaticAccess<T, O, Getter, Setter>;
    return Add(std::make_unique<ValueTween<T, A>>(A{object}, endValue), TweenTarget(object), duration);
  }
  // The same through std::function getter and setter (any value; allocates once, when made).
  template <class T>
  static Tween To(std::function<T()> getter, std::function<void(const T&)> setter, const T& endValue,
                  float duration, const TweenTarget& target = {}) {
    struct Pair {
      std::function<T()> get;
      std::function<void(const T&)> set;
    };
    auto pair = std::make_shared<Pair>(Pair{std::move(getter), std::move(setter)});
    TweenAccessor<T> access{pair.get(), [](void* p) -> T { return static_cast<Pair*>(p)->get(); },
                            [](void* p, T v) { static_cast<Pair*>(p)->set(v); }};
    auto node = std::make_unique<ValueTween<T>>(access, endValue);
    node->Own(std::move(pair));
    return Add(std::move(node), target, duration);
  }
  // Out by `punch` and back, swinging round the start, ending exactly at it.
  template <class T>
  static Tween Punch(const TweenTarget& target, TweenAccessor<T> access, const T& punch, float duration,
                     float vibrato = 10.0f, float elasticity = 1.0f) {
    return Add(std::make_unique<PunchTween<T>>(access, punch, vibrato, elasticity), target, duration);
  }
  // Random shakes round the start (2D or 3D values), ending exactly at it.
  template <class T>
  static Tween Shake(const TweenTarget& target, TweenAccessor<T> access, float duration, const T& strength,
                     float vibrato = 10.0f, float randomness = 90.0f, bool fadeOut = true) {
    return Add(std::make_unique<ShakeTween<T>>(access, strength, vibrato, randomness, fadeOut), target, duration);
  }
  // Calls `callback` after `seconds` of game time, or real time when ignoreTimeScale.
  static Tween DelayedCall(float seconds, std::function<void()> callback, bool ignoreTimeScale = false,
                           const TweenTarget& target = {});
  static Sequence NewSequence(bool paused = false);
  // A tween of a kind of one's own (a PropertyTween); `duration` is its pass in seconds.
  static Tween Add(std::unique_ptr<TweenNode> node, const TweenTarget& target, double duration);

  // --- Control by target (tweens and sequences that animate it); returns how many ----------

  static int Kill(const void* target, bool complete = false);
  static int Complete(const void* target) { return Kill(target, true); }
  // Running or paused tweens of the target (only running ones with playingOnly).
  static bool IsTweening(const void* target, bool playingOnly = false);
  static int KillAll(bool complete = false);

  // --- The core --------------------------------------------------------------------------

  // The node of a live tween; null once it has ended or been killed.
  static TweenNode* Find(TweenId id);
  // Seconds on a root tween's own clock (delay included); 0 inside a sequence.
  static double TimeOf(const TweenNode* node);
  // Live tweens, a sequence with what is inside it counting once.
  static std::size_t Count();
  // The frame's tween step (the engine's Tweens stage calls it).
  static void Step();
  // Drops every tween without callbacks.
  static void Reset();

  // Used by the handles.
  static void KillNode(TweenNode* node, bool complete);
  static void SetPlaying(TweenNode* node, bool playing);
  static void SetUnscaled(TweenNode* node, bool unscaled);
  // Takes a new tween into a sequence; null (and an error logged) when it cannot go there.
  static TweenNode* Adopt(TweenNode* sequence, TweenId child, const char* operation);
};

}  // namespace engine
