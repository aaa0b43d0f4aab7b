#pragma once
// Handles to tweens. A handle names its tween by id and stays safe to hold, copy and call
// after the tween has ended: it then finds nothing, its setters do nothing and IsActive is
// false. Setters chain: Tweens::To(...).SetEase(Ease::OutBack).SetDelay(0.5f).OnComplete(f).
//
// Timing settings (delay, relative, speed-based) count when set before the tween begins; a
// tween placed in a sequence keeps the timing it had when placed, and is run (played, paused,
// killed, completed) by its sequence only.

#include <functional>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenNode.h"

namespace engine {

class AnimationCurve;

template <class Self>
class TweenSettings {
 public:
  // The shape of the progress; overshoot is Back's (1.70158 by default).
  Self& SetEase(Ease ease, float overshoot = kBackOvershoot);
  // Eases by a keyed curve evaluated on [0, 1] (the curve is copied).
  Self& SetEase(const AnimationCurve& curve);
  // Waits before the first pass (once, not before every loop).
  Self& SetDelay(float seconds);
  // Passes to play: n, or -1 for endless; Restart starts each pass afresh, Yoyo plays every
  // other pass backwards. 0 counts as 1.
  Self& SetLoops(int loops, LoopType type = LoopType::Restart);
  // true: real (unscaled) time, so a time scale of 0 does not stop it; false: game time.
  Self& SetUpdate(bool unscaled);
  // The end value is added to the start value taken when the tween begins.
  Self& SetRelative(bool relative = true);
  // The duration given is a speed (units, or degrees, per second); the duration follows
  // from the distance when the tween begins. Not inside sequences.
  Self& SetSpeedBased(bool speedBased = true);
  // Values are rounded to whole units as they are written (positions, sizes; not colours).
  Self& SetSnapping(bool snapping = true);
  // The target that Tweens::Kill, Complete and IsTweening find it by, and its lifetime.
  Self& SetTarget(const TweenTarget& target);
  // After the last pass, or when completed; not when killed.
  Self& OnComplete(std::function<void()> callback);
  // After each step that changed its values.
  Self& OnUpdate(std::function<void()> callback);
  Self& Pause();
  Self& Play();

  // Stops it at once; with complete = true it first completes.
  void Kill(bool complete = false) const;
  // End values (a sequence's pending callbacks in time order), on-complete, then kill. An
  // endless loop stops at the end of the pass it is in.
  void Complete() const;

  bool IsActive() const;
  bool IsPlaying() const;
  // Seconds of one pass, or with loops and delay the whole (infinity when endless).
  double Duration(bool includeLoops = true) const;
  // Seconds on the tween's own clock, delay included (0 for a tween inside a sequence).
  double Elapsed() const;
  TweenId Id() const { return id_; }
  explicit operator bool() const { return IsActive(); }

 protected:
  TweenSettings() = default;
  explicit TweenSettings(TweenId id) : id_(id) {}
  Self& self() { return static_cast<Self&>(*this); }
  TweenId id_;
};

class Tween : public TweenSettings<Tween> {
 public:
  Tween() = default;
  explicit Tween(TweenId id) : TweenSettings(id) {}
};

}  // namespace engine
