// One frame of the engine with 1,000 components whose Update does nothing, against a plain
// loop over the same 1,000 components calling their virtual Update: the frame's own bookkeeping
// should stay near the cost of the calls.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/BenchWorld.h"
#include "engine/core/Log.h"
#include "engine/objects/Engine.h"

namespace {

constexpr int kObjects = 1000;

class Idle : public engine::Component {
 protected:
  void Update() override { benchmark::ClobberMemory(); }
};

// Reaches the protected Update of any component, as the frame loop does.
struct UpdateCaller : engine::Component {
  static void Call(engine::Component* c) { (c->*(&UpdateCaller::Update))(); }
};

std::vector<engine::Component*> MakeIdleObjects() {
  engine::Log::SetEcho(false);
  engine::Engine::Reset();
  std::vector<engine::Component*> made;
  for (int i = 0; i < kObjects; ++i) made.push_back(engine::GameObject::Create("idle")->AddComponent<Idle>());
  return made;
}

void BM_EngineFrame1000Components(benchmark::State& state) {
  bench_world::BenchWorld world("engine-frame1000-components");
  MakeIdleObjects();
  auto& frames = engine::Engine::Instance();
  frames.RunFrame(1.0 / 30);  // Start, and idle callbacks leave their lists
  for (auto _ : state) frames.RunFrame(1.0 / 30);
  engine::Engine::Reset();
}
BENCHMARK(BM_EngineFrame1000Components);

void BM_PlainLoop1000VirtualCalls(benchmark::State& state) {
  bench_world::BenchWorld world("plain-loop1000-virtual-calls");
  std::vector<engine::Component*> objects = MakeIdleObjects();  // the same objects the frame runs
  for (auto _ : state)
    for (engine::Component* c : objects) UpdateCaller::Call(c);
  engine::Engine::Reset();
}
BENCHMARK(BM_PlainLoop1000VirtualCalls);

}  // namespace
