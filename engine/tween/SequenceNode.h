#pragma once
// The node behind a Sequence: a timeline of tweens and callbacks placed at times, played as a
// whole with its own delay (once, before the first pass) and loops. The layout is fixed once
// the sequence begins. Within a pass the timeline runs forward; in the backward passes of a
// yoyo it runs back, and callbacks fire as the playhead crosses them in either direction.

#include <functional>
#include <vector>

#include "engine/tween/TweenNode.h"

namespace engine {

class SequenceNode : public TweenNode {
 public:
  struct Item {
    double at = 0.0;
    double span = 0.0;              // a tween's whole span (its delay and loops included)
    TweenNode* tween = nullptr;     // owned through the tween manager's slots
    std::function<void()> callback;  // when no tween
    int state = 0;                  // 0 not reached, 1 running, 2 at its end (this pass)
  };

  SequenceNode() { ease = Ease::Linear; }

  void Goto(double time) override;
  void Finish(double at) override;
  void Rewind() override;
  bool Targets(const void* identity) const override;
  bool IsSequence() const override { return true; }
  double PassLength() const override { return length; }

  // Layout; each returns false once the sequence has begun.
  bool Place(double at, TweenNode* tween);
  bool PlaceCallback(double at, std::function<void()> callback);
  bool Extend(double seconds);

  std::vector<Item> items;  // in time order; equal times keep the order they were added in
  double length = 0.0;      // one pass
  double lastPlaced = 0.0;  // where the last tween or callback was put (Join puts the next there)

 private:
  double TimelineAt(double local) const;
  void BeginPass(int pass);
  void MoveInPass(double local);
  void Sweep(double from, double to);
  void SweepForward(double to);
  void SweepBackward(double to);
  void AdvanceTo(int pass, double local);
  void Insert(Item item);

  int pass_ = 0;
  double local_ = 0.0;
  bool passBegun_ = false;
  // Every item before this one is at its end in this pass: forward sweeps start here, so a
  // long looping sequence costs a step only for the items it is at.
  std::size_t open_ = 0;
};

}  // namespace engine
