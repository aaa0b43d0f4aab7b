/*
 * Carries work from other threads to whichever thread calls Drain. Post appends under gMutex;
 * Drain takes the whole queue at once and runs it unlocked. Catch-ups live in a separate list with
 * its own mutex and are known by id. In both lists an exception from one entry is logged and the
 * entries after it still run.
 */
#include "engine/core/MainThread.h"

#include <mutex>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {
std::mutex gMutex;
std::vector<std::function<void()>> gQueue;
std::mutex gCatchUpMutex;
std::vector<std::pair<std::uint64_t, MainThread::CatchUp>> gCatchUps;
std::uint64_t gNextCatchUp = 1;
}  // namespace

void MainThread::Post(std::function<void()> work) {
  std::lock_guard lock(gMutex);
  gQueue.push_back(std::move(work));
}

void MainThread::Drain() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(gMutex);
    // The lock covers only the swap, so work may itself call Post without deadlock; what it posts
    // lands in the emptied gQueue.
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

std::uint64_t MainThread::AddCatchUp(CatchUp catchUp) {
  std::lock_guard lock(gCatchUpMutex);
  const std::uint64_t id = gNextCatchUp++;
  gCatchUps.emplace_back(id, std::move(catchUp));
  return id;
}

void MainThread::RemoveCatchUp(std::uint64_t id) {
  std::lock_guard lock(gCatchUpMutex);
  // An id that is no longer in the list matches nothing, so removing twice does no harm.
  std::erase_if(gCatchUps, [id](const auto& entry) { return entry.first == id; });
}

void MainThread::RunCatchUps(double unscaledNow) {
  // A copy: a catch-up may add or remove one (its owner going away).
  std::vector<std::pair<std::uint64_t, CatchUp>> catchUps;
  {
    std::lock_guard lock(gCatchUpMutex);
    catchUps = gCatchUps;
  }
  for (auto& [id, catchUp] : catchUps) {
    try {
      catchUp(unscaledNow);
    } catch (...) {
      Log::CurrentException();
    }
  }
}

}  // namespace engine
