#include "engine/core/MainThread.h"

#include <mutex>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {
std::mutex gMutex;
std::vector<std::function<void()>> gQueue;
}  // namespace

void MainThread::Post(std::function<void()> work) {
  std::lock_guard lock(gMutex);
  gQueue.push_back(std::move(work));
}

void MainThread::Drain() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(gMutex);
    batch.swap(gQueue);
  }
  for (auto& work : batch) {
    try {
      work();
    } catch (...) {
      Log::CurrentException();
    }
  }
}

std::size_t MainThread::Pending() {
  std::lock_guard lock(gMutex);
  return gQueue.size();
}

}  // namespace engine
