#include "engine/tween/SequenceNode.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr double kTimeEpsilon = 1e-6;
// A step spanning many short passes renders the current one to its end and the last ones;
// the passes in between are skipped rather than replayed.
constexpr int kMaxPassesPerStep = 2;
}  // namespace

void SequenceNode::Insert(Item item) {
  auto it = std::upper_bound(items.begin(), items.end(), item.at,
                             [](double at, const Item& other) { return at < other.at; });
  items.insert(it, std::move(item));
}

bool SequenceNode::Place(double at, TweenNode* tween) {
  if (begun || !tween) return false;
  at = std::max(0.0, at);
  Item item;
  item.at = at;
  item.span = tween->Span();
  item.tween = tween;
  Insert(std::move(item));
  length = std::max(length, at + tween->Span());
  lastPlaced = at;
  return true;
}

bool SequenceNode::PlaceCallback(double at, std::function<void()> callback) {
  if (begun) return false;
  at = std::max(0.0, at);
  Item item;
  item.at = at;
  item.callback = std::move(callback);
  Insert(std::move(item));
  length = std::max(length, at);
  lastPlaced = at;
  return true;
}

bool SequenceNode::Extend(double seconds) {
  if (begun) return false;
  length += std::max(0.0, seconds);
  return true;
}

bool SequenceNode::Targets(const void* identity) const {
  if (targetId == identity && TargetAlive()) return true;
  for (const Item& item : items)
    if (item.tween && item.tween->Targets(identity)) return true;
  return false;
}

void SequenceNode::Rewind() {
  TweenNode::Rewind();
  pass_ = 0;
  local_ = 0.0;
  passBegun_ = false;
  open_ = 0;
  for (Item& item : items) {
    item.state = 0;
    if (item.tween) item.tween->Rewind();
  }
}

double SequenceNode::TimelineAt(double local) const {
  bool backward = loopType == LoopType::Yoyo && pass_ % 2 == 1;
  return backward ? length - local : local;
}

void SequenceNode::BeginPass(int pass) {
  // A yoyo carries on from where the last pass left the timeline; a restart begins afresh.
  bool fresh = !passBegun_ || loopType == LoopType::Restart;
  pass_ = pass;
  local_ = 0.0;
  passBegun_ = true;
  if (!fresh) return;
  open_ = 0;
  for (Item& item : items) {
    item.state = 0;
    if (item.tween) item.tween->Rewind();
  }
}

void SequenceNode::MoveInPass(double local) {
  double from = TimelineAt(local_);
  local_ = local;
  Sweep(from, TimelineAt(local));
}

void SequenceNode::Sweep(double from, double to) {
  // Callbacks and tween ends fire in the order of their times, so a long step (or a Complete)
  // stops at each of them on the way rather than taking items in the order they start.
  bool forward = to >= from;
  double at = from;
  for (;;) {
    double next = to;
    if (forward) {
      for (std::size_t i = open_; i < items.size(); ++i) {
        const Item& item = items[i];
        // In time order, and no item ends before it starts: none further can come sooner.
        if (item.at >= next - kTimeEpsilon) break;
        if (item.state == 2) continue;
        const double mark = item.tween ? item.at + item.span : item.at;
        if (mark > at + kTimeEpsilon && mark < next - kTimeEpsilon) next = mark;
      }
    } else {
      for (const Item& item : items) {
        if (item.state == 0) continue;
        const double mark = item.at;
        if (mark < at - kTimeEpsilon && mark > next + kTimeEpsilon) next = mark;
      }
    }
    if (forward)
      SweepForward(next);
    else
      SweepBackward(next);
    if (killed || next == to) return;
    at = next;
  }
}

void SequenceNode::SweepForward(double to) {
  for (std::size_t i = open_; i < items.size(); ++i) {
    Item& item = items[i];
    if (to + kTimeEpsilon < item.at) break;  // in time order: nothing further is reached
    if (item.state == 2) continue;
    if (!item.tween) {
      item.state = 2;
      if (item.callback) item.callback();
      if (killed) return;
      continue;
    }
    TweenNode* t = item.tween;
    if (!t->TargetAlive()) continue;  // its object is gone; the rest plays on
    double at = std::min(to - item.at, item.span);
    bool ends = at + kTimeEpsilon >= item.span;
    item.state = ends ? 2 : 1;
    t->Goto(ends ? item.span : std::max(0.0, at));
    if (killed) return;
    if (ends) {
      t->FireComplete();
      if (killed) return;
    }
  }
  while (open_ < items.size() && items[open_].state == 2) ++open_;
}

void SequenceNode::SweepBackward(double to) {
  open_ = 0;  // items go back to before their ends
  for (std::size_t i = items.size(); i-- > 0;) {
    Item& item = items[i];
    if (item.state == 0) continue;
    if (!item.tween) {
      if (to <= item.at + kTimeEpsilon) {
        item.state = 0;
        if (item.callback) item.callback();
        if (killed) return;
      }
      continue;
    }
    TweenNode* t = item.tween;
    if (!t->TargetAlive()) continue;
    if (to >= item.at + item.span) continue;  // still past its end
    double at = to - item.at;
    if (at <= kTimeEpsilon) at = 0.0;  // back at its start exactly
    item.state = at == 0.0 ? 0 : 1;
    t->Goto(at);
    if (killed) return;
  }
}

void SequenceNode::AdvanceTo(int pass, double local) {
  if (!passBegun_) BeginPass(0);
  if (pass < pass_) {
    // Played backwards into an earlier pass (a nested sequence in a yoyo): bring this pass to
    // its start, then sweep from there to the place in the earlier pass.
    MoveInPass(0.0);
    if (killed) return;
    double at = TimelineAt(0.0);
    pass_ = pass;
    bool backward = loopType == LoopType::Yoyo && pass_ % 2 == 1;
    local_ = backward ? length - at : at;
  }
  while (pass_ < pass) {
    MoveInPass(length);
    if (killed) return;
    int next = pass_ + 1;
    int gap = pass - next;
    if (gap > kMaxPassesPerStep) {
      int skip = gap - kMaxPassesPerStep;
      if (loopType == LoopType::Yoyo && skip % 2 == 1) --skip;  // keep the direction the skipped passes would leave
      next += skip;
    }
    BeginPass(next);
  }
  MoveInPass(local);
}

void SequenceNode::Goto(double at) {
  if (at + kTimeEpsilon < double(delay) && !begun) return;
  begun = true;
  double p = std::max(0.0, at - double(delay));
  int passes = std::max(loops, 1);
  if (length <= 0.0) {
    // Nothing to play over time: one pass fires everything at once.
    AdvanceTo(0, 0.0);
    finished = !killed;
  } else if (loops >= 0 && p + kTimeEpsilon >= length * passes) {
    AdvanceTo(passes - 1, length);
    finished = !killed;
  } else {
    // A hair under a pass boundary (float frame steps) counts as the boundary.
    double pass = std::floor((p + kTimeEpsilon) / length);
    finished = false;
    AdvanceTo(int(std::min(pass, 2.0e9)), std::max(0.0, p - pass * length));
  }
  FireUpdate();
}

void SequenceNode::Finish(double) {
  begun = true;
  if (!passBegun_) BeginPass(0);
  int last = loops < 0 ? pass_ : std::max(loops, 1) - 1;
  AdvanceTo(last, length);
  if (killed) return;
  finished = true;
  FireUpdate();
}

}  // namespace engine
