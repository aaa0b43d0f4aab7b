#include "engine/tween/Tweens.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/objects/Engine.h"
#include "engine/tween/SequenceNode.h"

namespace engine {

namespace {

struct Slot {
  std::unique_ptr<TweenNode> node;
  std::uint64_t serial = 0;
};

struct State {
  std::vector<Slot> slots;
  std::vector<std::uint32_t> freeSlots;
  std::uint64_t nextSerial = 1;
  // Root tweens in the order made, so a later tween of the same value writes last. Killed and
  // nested entries stay until the next step sweeps them out: handles and running loops only
  // ever see flags change, never memory go.
  std::vector<TweenNode*> active;
  std::size_t stale = 0;
  int stepping = 0;
  // Expires when the engine drops the stage hook (Engine::Reset): the tweens belong to the
  // old world then.
  std::weak_ptr<const void> hook;
  bool installed = false;
};

State& S() {
  static State state;
  return state;
}

void MarkKilled(TweenNode* node) {
  if (node->killed) return;
  node->killed = true;
  ++S().stale;
}

void Release(TweenNode* node, std::vector<std::unique_ptr<TweenNode>>& graveyard) {
  if (node->IsSequence())
    for (auto& item : static_cast<SequenceNode*>(node)->items)
      if (item.tween) Release(item.tween, graveyard);
  State& s = S();
  std::uint32_t index = node->slot;
  Slot& slot = s.slots[index];
  slot.serial = 0;
  graveyard.push_back(std::move(slot.node));
  s.freeSlots.push_back(index);
}

void Sweep() {
  State& s = S();
  if (s.stale == 0) return;
  // Callbacks die with their tweens; whatever they hold is destroyed after the lists are
  // consistent again, in case a destructor reaches back into the tweens.
  std::vector<std::unique_ptr<TweenNode>> graveyard;
  std::erase_if(s.active, [&graveyard](TweenNode* n) {
    if (n->nested) return true;  // its sequence runs it now
    if (!n->killed) return false;
    Release(n, graveyard);
    return true;
  });
  s.stale = 0;
}

void DropAll() {
  State& s = S();
  for (TweenNode* n : s.active) MarkKilled(n);
  if (s.stepping == 0) Sweep();
}

// Tweens made before an Engine::Reset belong to a world that is gone.
void Sync() {
  State& s = S();
  if (s.installed && s.hook.expired()) {
    s.installed = false;
    DropAll();
  }
}

void Install() {
  State& s = S();
  auto token = std::make_shared<int>(0);
  s.hook = token;
  Engine::Instance().SetStageHook(FrameStage::Tweens, [token] { Tweens::Step(); });
  s.installed = true;
}

double Clock(const TweenNode* n) { return n->unscaled ? Time::UnscaledTime() : Time::GameTime(); }

// A playing tween keeps the clock reading at which its time was 0; a paused one its time.
}  // namespace

double Tweens::TimeOf(const TweenNode* n) {
  if (!n || n->nested) return 0.0;
  return n->playing ? Clock(n) - n->origin : n->origin;
}

namespace {

double CurrentTime(const TweenNode* n) { return Tweens::TimeOf(n); }

// Runs the completion of a tween that reached its end in the step.
void CompleteFinished(TweenNode* n) {
  n->completing = true;
  n->FireComplete();
  MarkKilled(n);
}

}  // namespace

Tween Tweens::Add(std::unique_ptr<TweenNode> node, const TweenTarget& target, double duration) {
  if (!node) return {};
  Sync();
  State& s = S();
  if (!s.installed) Install();
  node->SetTarget(target);
  node->duration = float(std::max(0.0, duration));
  node->origin = Clock(node.get());
  std::uint32_t slot;
  if (!s.freeSlots.empty()) {
    slot = s.freeSlots.back();
    s.freeSlots.pop_back();
  } else {
    slot = std::uint32_t(s.slots.size());
    s.slots.emplace_back();
  }
  TweenNode* raw = node.get();
  TweenId id{slot, s.nextSerial++};
  raw->slot = slot;
  s.slots[slot].node = std::move(node);
  s.slots[slot].serial = id.serial;
  s.active.push_back(raw);
  return Tween(id);
}

Tween Tweens::DelayedCall(float seconds, std::function<void()> callback, bool ignoreTimeScale,
                          const TweenTarget& target) {
  auto node = std::make_unique<CallTween>();
  node->ease = Ease::Linear;
  node->unscaled = ignoreTimeScale;
  node->Extras().onComplete = std::move(callback);
  return Add(std::move(node), target, seconds);
}

Sequence Tweens::NewSequence(bool paused) {
  Tween t = Add(std::make_unique<SequenceNode>(), {}, 0.0);
  if (paused)
    if (TweenNode* n = Find(t.Id())) SetPlaying(n, false);
  return Sequence(t.Id());
}

TweenNode* Tweens::Find(TweenId id) {
  Sync();
  State& s = S();
  if (id.serial == 0 || id.slot >= s.slots.size()) return nullptr;
  Slot& slot = s.slots[id.slot];
  if (slot.serial != id.serial || !slot.node) return nullptr;
  for (TweenNode* n = slot.node.get(); n; n = n->Parent())
    if (n->killed) return nullptr;
  return slot.node.get();
}

std::size_t Tweens::Count() {
  Sync();
  std::size_t count = 0;
  for (TweenNode* n : S().active)
    if (!n->killed && !n->nested && n->TargetAlive()) ++count;
  return count;
}

void Tweens::Step() {
  State& s = S();
  if (s.stepping > 0) return;  // a callback running frames does not step the tweens again
  ++s.stepping;
  const double now = Time::GameTime(), real = Time::UnscaledTime();
  // By index: callbacks may make tweens, which run in this same step.
  for (std::size_t i = 0; i < s.active.size(); ++i) {
    // Memory for the tweens a little ahead, so their reads do not wait one after another.
    if (i + 8 < s.active.size()) {
      const char* ahead = reinterpret_cast<const char*>(s.active[i + 8]);
      __builtin_prefetch(ahead);
      __builtin_prefetch(ahead + 64);
    }
    if (i + 4 < s.active.size())
      if (const void* probe = s.active[i + 4]->probe) __builtin_prefetch(probe);
    TweenNode* n = s.active[i];
    if (n->killed || n->nested) continue;
    if (!n->TargetAlive()) {
      MarkKilled(n);  // its object is gone: no callbacks
      continue;
    }
    if (!n->playing) continue;
    double at = (n->unscaled ? real : now) - n->origin;
    try {
      n->Goto(at);
      if (n->finished && !n->killed && !n->completing) CompleteFinished(n);
    } catch (...) {
      Log::CurrentException();
      MarkKilled(n);
    }
  }
  --s.stepping;
  Sweep();
}

void Tweens::KillNode(TweenNode* n, bool complete) {
  if (!n || n->killed || n->completing) return;
  if (n->nested) {
    Log::Warning("Tweens: a tween inside a sequence is run by its sequence; kill or complete the sequence");
    return;
  }
  if (complete) {
    n->completing = true;
    ++S().stepping;  // nothing is freed while its callbacks run
    try {
      n->Finish(CurrentTime(n));
      if (!n->killed) n->FireComplete();
    } catch (...) {
      Log::CurrentException();
    }
    --S().stepping;
  }
  MarkKilled(n);
}

int Tweens::Kill(const void* target, bool complete) {
  Sync();
  if (!target) return 0;
  std::vector<TweenNode*> found;
  for (TweenNode* n : S().active)
    if (!n->killed && !n->nested && !n->completing && n->TargetAlive() && n->Targets(target)) found.push_back(n);
  for (TweenNode* n : found) KillNode(n, complete);
  return int(found.size());
}

bool Tweens::IsTweening(const void* target, bool playingOnly) {
  Sync();
  if (!target) return false;
  for (TweenNode* n : S().active) {
    if (n->killed || n->nested || !n->TargetAlive()) continue;
    if (playingOnly && !n->playing) continue;
    if (n->Targets(target)) return true;
  }
  return false;
}

int Tweens::KillAll(bool complete) {
  Sync();
  std::vector<TweenNode*> found;
  for (TweenNode* n : S().active)
    if (!n->killed && !n->nested && !n->completing) found.push_back(n);
  for (TweenNode* n : found) KillNode(n, complete);
  return int(found.size());
}

void Tweens::Reset() {
  Sync();
  DropAll();
}

void Tweens::SetPlaying(TweenNode* n, bool playing) {
  if (!n || n->playing == playing) return;
  if (n->nested) {
    Log::Warning("Tweens: a tween inside a sequence plays and pauses with its sequence");
    return;
  }
  // Paused, the tween keeps its time; playing again, it goes on from there.
  n->origin = playing ? Clock(n) - n->origin : CurrentTime(n);
  n->playing = playing;
}

void Tweens::SetUnscaled(TweenNode* n, bool unscaled) {
  if (!n || n->unscaled == unscaled) return;
  if (n->nested) {
    Log::Warning("Tweens: a tween inside a sequence runs on its sequence's clock");
    return;
  }
  double at = CurrentTime(n);
  n->unscaled = unscaled;
  if (n->playing) n->origin = Clock(n) - at;  // the new clock goes on from the same place
}

TweenNode* Tweens::Adopt(TweenNode* sequence, TweenId childId, const char* operation) {
  if (!sequence || !sequence->IsSequence()) return nullptr;
  auto* seq = static_cast<SequenceNode*>(sequence);
  if (seq->begun) {
    Log::Errorf("Sequence::{}: a sequence cannot change once it has begun", operation);
    return nullptr;
  }
  TweenNode* child = Find(childId);
  if (!child) {
    Log::Errorf("Sequence::{}: the tween has ended or been killed", operation);
    return nullptr;
  }
  for (TweenNode* p = seq; p; p = p->Parent())
    if (p == child) {
      Log::Errorf("Sequence::{}: a sequence cannot contain itself", operation);
      return nullptr;
    }
  if (child->nested) {
    Log::Errorf("Sequence::{}: the tween is already in a sequence", operation);
    return nullptr;
  }
  if (child->begun || child->completing) {
    Log::Errorf("Sequence::{}: the tween has already begun", operation);
    return nullptr;
  }
  if (child->loops < 0) {
    Log::Warning("Sequence: an endless tween inside a sequence plays once");
    child->loops = 1;
  }
  if (child->speedBased) {
    Log::Warning("Sequence: speed-based tweens cannot go into a sequence; the speed counts as seconds");
    child->speedBased = false;
  }
  child->nested = true;
  child->Extras().parent = seq;
  child->playing = true;
  ++S().stale;  // leaves the list of root tweens at the next sweep
  if (!seq->targetId && !seq->hasLife) seq->SetTarget(child->Target());
  return child;
}

}  // namespace engine
