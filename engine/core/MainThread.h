#pragma once
// Work handed to the main thread from any other thread; drained at the start of a frame.
// This queue is the only lock in the engine's frame.

#include <functional>

namespace engine {

class MainThread {
 public:
  static void Post(std::function<void()> work);
  // Runs what was posted before the call; work posted meanwhile waits for the next drain.
  static void Drain();
  static std::size_t Pending();
};

}  // namespace engine
