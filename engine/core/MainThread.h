#pragma once
// Work handed to the main thread from any other thread; drained at the start of a frame.
// This queue is the only lock in the engine's frame.

#include <cstdint>
#include <functional>

namespace engine {

class MainThread {
 public:
  static void Post(std::function<void()> work);
  // Runs what was posted before the call; work posted meanwhile waits for the next drain.
  static void Drain();
  static std::size_t Pending();

  // A worker whose answers fall due at unscaled times (a simulated service) registers a
  // catch-up: called with the frame's unscaled time, it returns once everything due by then
  // is posted. The frame's first step runs every catch-up before it drains, so such an
  // answer lands on the same frame in every run, however the threads are scheduled.
  using CatchUp = std::function<void(double unscaledNow)>;
  static std::uint64_t AddCatchUp(CatchUp catchUp);
  static void RemoveCatchUp(std::uint64_t id);
  static void RunCatchUps(double unscaledNow);
};

}  // namespace engine
