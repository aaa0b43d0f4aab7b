// One tween step over 2,000 running position tweens, against a plain loop writing the same
// eased values to the same transforms: the tween step's bookkeeping (lifetimes, clocks, loops,
// the accessor call) should cost at most three times the loop's.

#include <benchmark/benchmark.h>

#include <vector>

#include "bench/BenchWorld.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/objects/Engine.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace {

constexpr int kTweens = 2000;
constexpr double kFrame = 1.0 / 60;
constexpr float kLong = 1.0e6f;  // long enough to keep running for the whole benchmark

std::vector<engine::Transform*> MakeObjects() {
  engine::Log::SetEcho(false);
  engine::Engine::Reset();
  std::vector<engine::Transform*> made;
  made.reserve(kTweens);
  for (int i = 0; i < kTweens; ++i) {
    engine::Transform* t = engine::GameObject::Create("mover")->transform();
    t->SetLocalPosition(glm::vec3(float(i), 0.0f, 0.0f));
    made.push_back(t);
  }
  return made;
}

void BM_TweenStep2000(benchmark::State& state) {
  bench_world::BenchWorld world("tween-step2000");
  for (engine::Transform* t : MakeObjects())
    engine::TransformTweens::LocalMove(t, t->localPosition() + glm::vec3(10, 5, 0), kLong);  // default ease
  engine::Time::BeginFrame(kFrame);
  engine::Tweens::Step();  // the first step takes the start values
  for (auto _ : state) {
    engine::Time::BeginFrame(kFrame);
    engine::Tweens::Step();
  }
  state.SetItemsProcessed(state.iterations() * kTweens);
  engine::Engine::Reset();
}
BENCHMARK(BM_TweenStep2000);

void BM_PlainLoop2000EasedWrites(benchmark::State& state) {
  bench_world::BenchWorld world("plain-loop2000-eased-writes");
  struct Move {
    engine::Transform* t;
    glm::vec3 start, end;
    double elapsed;
  };
  std::vector<Move> moves;
  for (engine::Transform* t : MakeObjects()) moves.push_back({t, t->localPosition(), t->localPosition() + glm::vec3(10, 5, 0), 0.0});
  for (auto _ : state) {
    engine::Time::BeginFrame(kFrame);
    const float dt = engine::Time::DeltaTime();
    for (Move& m : moves) {
      m.elapsed += dt;
      float e = engine::EaseValue(engine::kDefaultEase, float(m.elapsed / kLong));
      m.t->SetLocalPosition(m.start + (m.end - m.start) * e);
    }
  }
  state.SetItemsProcessed(state.iterations() * kTweens);
  engine::Engine::Reset();
}
BENCHMARK(BM_PlainLoop2000EasedWrites);

}  // namespace
