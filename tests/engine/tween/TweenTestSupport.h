#pragma once
// Shared by the tween tests: a fresh engine, a value to tween and frame helpers.

#include <string>
#include <vector>

#include "engine/tween/Tweens.h"
#include "support/EngineFixture.h"

struct Box {
  float value = 0.0f;
};

inline engine::TweenAccessor<float> BoxValue(Box& box) { return engine::AccessField<&Box::value>(&box); }

class TweenFixture : public EngineFixture {
 protected:
  // Frames of 10 ms until `seconds` have passed (game time follows at time scale 1).
  void Run(double seconds) { Frames().Advance(seconds, 100); }
  engine::Tween Linear(Box& box, float end, float seconds) {
    return engine::Tweens::To(engine::TweenTarget(&box), BoxValue(box), end, seconds).SetEase(engine::Ease::Linear);
  }
  std::vector<std::string> events;
  auto Note(std::string what) {
    return [this, what] { events.push_back(what); };
  }
};
