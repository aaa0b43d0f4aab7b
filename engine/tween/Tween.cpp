/*
 * Turns calls on tween handles into changes on the live node. Each call looks its id up afresh
 * through Tweens::Find, and a setter whose lookup fails skips its work and returns the handle, so
 * a chain runs on after the tween has ended. Timing settings pass through TimingOpen first, while
 * state that the manager keeps consistent is changed through Tweens. Sequence building goes
 * through Node, which admits only a live sequence that has not begun, then adopts the child and
 * places it.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/math/AnimationCurve.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/SequenceNode.h"
#include "engine/tween/Tweens.h"

namespace engine {

namespace {

// Timing is fixed once a tween begins or goes into a sequence; a late change is a mistake
// worth a warning rather than a jump.
bool TimingOpen(TweenNode* n, const char* setting) {
  if (n->nested) {
    Log::Warningf("Tween::{}: a tween in a sequence keeps the timing it had when placed", setting);
    return false;
  }
  // A node subtracts its delay from its own time at every step. Raising the delay from 0 to 1 when
  // the tween is at 2 s would throw it back to 1 s of its pass.
  if (n->begun) {
    Log::Warningf("Tween::{}: the tween has already begun", setting);
    return false;
  }
  return true;
}

}  // namespace

template <class Self>
Self& TweenSettings<Self>::SetEase(Ease ease, float overshoot) {
  if (TweenNode* n = Tweens::Find(id_)) {
    if (n->IsSequence()) {
      Log::Warning("Sequence::SetEase: a sequence plays linearly; ease the tweens inside it");
    } else {
      // Ease::Curve needs a stored curve and becomes Linear without one. Choosing another ease
      // leaves the curve in the extras, so Ease::Curve can pick it up again later.
      n->ease = ease == Ease::Curve && !(n->extras && n->extras->curve) ? Ease::Linear : ease;
      n->overshoot = overshoot;
    }
  }
  return self();
}

template <class Self>
Self& TweenSettings<Self>::SetEase(const AnimationCurve& curve) {
  if (TweenNode* n = Tweens::Find(id_)) {
    if (n->IsSequence()) {
      Log::Warning("Sequence::SetEase: a sequence plays linearly; ease the tweens inside it");
    } else {
      n->Extras().curve = std::make_shared<const AnimationCurve>(curve);
      n->ease = Ease::Curve;
    }
  }
  return self();
}

template <class Self>
Self& TweenSettings<Self>::SetDelay(float seconds) {
  if (TweenNode* n = Tweens::Find(id_); n && TimingOpen(n, "SetDelay")) n->delay = std::max(0.0f, seconds);
  return self();
}

template <class Self>
Self& TweenSettings<Self>::SetLoops(int loops, LoopType type) {
  if (TweenNode* n = Tweens::Find(id_)) {
    if (n->nested) {
      // Called only for its warning, since a nested tween is always refused. Unlike the delay,
      // loops may still change after a free tween has begun.
      TimingOpen(n, "SetLoops");
    } else {
      // Any negative count becomes -1 (endless) and 0 becomes 1, so -5 gives -1 and 3 stays 3.
      n->loops = loops < 0 ? -1 : std::max(loops, 1);
      n->loopType = type;
    }
  }
  return self();
}

template <class Self>
Self& TweenSettings<Self>::SetUpdate(bool unscaled) {
  // While playing, origin is a reading of the clock the tween runs on, so the unscaled flag must
  // not be flipped here on its own.
  if (TweenNode* n = Tweens::Find(id_)) Tweens::SetUnscaled(n, unscaled);
  return self();
}

template <class Self>
Self& TweenSettings<Self>::SetRelative(bool relative) {
  if (TweenNode* n = Tweens::Find(id_); n && !n->IsSequence()) {
    if (n->begun)
      Log::Warning("Tween::SetRelative: the tween has already taken its start values");
    else
      n->relative = relative;
  }
  return self();
}

template <class Self>
Self& TweenSettings<Self>::SetSpeedBased(bool speedBased) {
  // Begin reads this flag once and turns the speed into a duration: speed 5 over a distance of 10
  // becomes 2 s.
  if (TweenNode* n = Tweens::Find(id_); n && !n->IsSequence() && TimingOpen(n, "SetSpeedBased"))
    n->speedBased = speedBased;
  return self();
}

template <class Self>
Self& TweenSettings<Self>::SetSnapping(bool snapping) {
  // Needs no timing check, because the flag is read at each write and so also works on a running
  // tween.
  if (TweenNode* n = Tweens::Find(id_)) n->snapping = snapping;
  return self();
}

template <class Self>
Self& TweenSettings<Self>::SetTarget(const TweenTarget& target) {
  // Replaces identity and lifetime together: a target without a lifetime unties the tween from the
  // object it followed before.
  if (TweenNode* n = Tweens::Find(id_)) n->SetTarget(target);
  return self();
}

template <class Self>
Self& TweenSettings<Self>::OnComplete(std::function<void()> callback) {
  if (TweenNode* n = Tweens::Find(id_)) n->Extras().onComplete = std::move(callback);
  return self();
}

template <class Self>
Self& TweenSettings<Self>::OnUpdate(std::function<void()> callback) {
  if (TweenNode* n = Tweens::Find(id_)) n->Extras().onUpdate = std::move(callback);
  return self();
}

template <class Self>
Self& TweenSettings<Self>::Pause() {
  // origin means a clock reading while playing but the tween's own time while paused, so the
  // playing flag cannot be changed alone.
  if (TweenNode* n = Tweens::Find(id_)) Tweens::SetPlaying(n, false);
  return self();
}

template <class Self>
Self& TweenSettings<Self>::Play() {
  if (TweenNode* n = Tweens::Find(id_)) Tweens::SetPlaying(n, true);
  return self();
}

template <class Self>
void TweenSettings<Self>::Kill(bool complete) const {
  if (TweenNode* n = Tweens::Find(id_)) Tweens::KillNode(n, complete);
}

template <class Self>
void TweenSettings<Self>::Complete() const {
  Kill(true);
}

template <class Self>
bool TweenSettings<Self>::IsActive() const {
  return Tweens::Find(id_) != nullptr;
}

template <class Self>
bool TweenSettings<Self>::IsPlaying() const {
  TweenNode* n = Tweens::Find(id_);
  if (!n) return false;
  while (n->Parent()) n = n->Parent();
  // Sequences can nest, and the outermost one drives everything inside it, so its flag is the
  // answer for a child at any depth.
  return n->playing;
}

template <class Self>
double TweenSettings<Self>::Duration(bool includeLoops) const {
  TweenNode* n = Tweens::Find(id_);
  if (!n) return 0.0;
  // With a delay of 0.5 s, a pass of 2 s and 3 loops, this gives 6.5 with loops and 2 without.
  return includeLoops ? n->Span() : n->PassLength();
}

template <class Self>
double TweenSettings<Self>::Elapsed() const {
  return Tweens::TimeOf(Tweens::Find(id_));
}

// The member templates are defined in this source file, so other files can link only against the
// types instantiated here; a new handle type needs its own line.
template class TweenSettings<Tween>;
template class TweenSettings<Sequence>;

// --- Sequence ----------------------------------------------------------------------------

SequenceNode* Sequence::Node(const char* operation) const {
  TweenNode* n = Tweens::Find(id_);
  if (!n || !n->IsSequence()) {
    Log::Warningf("Sequence::{}: the sequence has ended or been killed", operation);
    return nullptr;
  }
  auto* seq = static_cast<SequenceNode*>(n);
  if (seq->begun) {
    Log::Errorf("Sequence::{}: a sequence cannot change once it has begun", operation);
    return nullptr;
  }
  return seq;
}

void Sequence::Put(double at, const Tween& tween, const char* operation) {
  if (SequenceNode* seq = Node(operation)) Put(*seq, at, tween, operation);
}

void Sequence::Put(SequenceNode& seq, double at, const Tween& tween, const char* operation) {
  // Adoption comes first and may yield null, in which case nothing is placed and the sequence's
  // layout stays as it was.
  if (TweenNode* child = Tweens::Adopt(&seq, tween.Id(), operation)) seq.Place(at, child);
}

Sequence& Sequence::Append(const Tween& tween) {
  if (SequenceNode* seq = Node("Append")) Put(*seq, seq->length, tween, "Append");
  return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
  if (SequenceNode* seq = Node("Join")) Put(*seq, seq->lastPlaced, tween, "Join");
  return *this;
}

Sequence& Sequence::Insert(float atSeconds, const Tween& tween) {
  // Negative times clamp to the start: -0.5 places the tween at 0.
  Put(std::max(0.0, double(atSeconds)), tween, "Insert");
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (SequenceNode* seq = Node("AppendInterval")) seq->Extend(seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  // A callback has no tween node to adopt, so it goes straight to the sequence node.
  if (SequenceNode* seq = Node("AppendCallback")) seq->PlaceCallback(seq->length, std::move(callback));
  return *this;
}

Sequence& Sequence::JoinCallback(std::function<void()> callback) {
  if (SequenceNode* seq = Node("JoinCallback")) seq->PlaceCallback(seq->lastPlaced, std::move(callback));
  return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
  if (SequenceNode* seq = Node("InsertCallback")) seq->PlaceCallback(std::max(0.0, double(atSeconds)), std::move(callback));
  return *this;
}

}  // namespace engine
