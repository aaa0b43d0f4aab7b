#pragma once
// A timeline of tweens and callbacks, played as one tween: append (after everything so far),
// join (with the last tween or callback placed), insert (at a time), intervals and callbacks;
// sequences nest. The layout is fixed once the sequence begins. A sequence has its own delay
// (run once, before the first pass) and loops; it plays linearly (its tweens carry the eases).
//
// A sequence that is given no target takes the target, and the lifetime, of the first tween
// with a target put into it; Tweens::Kill, Complete and IsTweening by target also find a sequence by the
// targets of the tweens inside it.

#include <functional>

#include "engine/tween/Tween.h"

namespace engine {

class SequenceNode;

class Sequence : public TweenSettings<Sequence> {
 public:
  Sequence() = default;
  explicit Sequence(TweenId id) : TweenSettings(id) {}

  // The tween must be new (not yet begun, not in another sequence).
  Sequence& Append(const Tween& tween);
  Sequence& Join(const Tween& tween);
  Sequence& Insert(float atSeconds, const Tween& tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& JoinCallback(std::function<void()> callback);
  Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

  // A sequence goes where a tween goes: into another sequence, or a Tween handle.
  operator Tween() const { return Tween(id_); }

 private:
  SequenceNode* Node(const char* operation) const;
  void Put(double at, const Tween& tween, const char* operation);
  // The same into a sequence already looked up.
  static void Put(SequenceNode& seq, double at, const Tween& tween, const char* operation);
};

}  // namespace engine
