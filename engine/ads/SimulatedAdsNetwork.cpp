#include "engine/ads/SimulatedAdsNetwork.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/ads/AdOverlay.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Time.h"
#include "engine/platform/Device.h"

namespace engine::ads {

namespace {
// Frame times are sums of float steps: an answer due "now" must not slip a frame.
constexpr double kDueEpsilon = 1e-6;
}  // namespace

struct SimulatedAdsNetwork::Worker {
  struct Job {
    double due;
    std::uint64_t order;
    std::function<void()> work;
  };

  std::mutex mutex;
  std::condition_variable wake;    // a catch-up was asked for, or stop
  std::condition_variable caught;  // the worker posted everything due by `now`
  std::vector<Job> jobs;
  double now = -1.0;
  std::uint64_t nextOrder = 0;
  std::uint64_t requested = 0, served = 0;  // catch-ups asked for and done
  bool stop = false;
  std::thread thread;

  bool AnyDue() const {
    return std::any_of(jobs.begin(), jobs.end(), [this](const Job& j) { return j.due <= now + kDueEpsilon; });
  }

  void Run() {
    std::unique_lock lock(mutex);
    for (;;) {
      wake.wait(lock, [this] { return stop || served != requested; });
      if (stop) return;
      // Due answers in the order they fall due, then in the order they were asked.
      auto split = std::stable_partition(jobs.begin(), jobs.end(),
                                         [this](const Job& j) { return j.due > now + kDueEpsilon; });
      std::vector<Job> due(std::make_move_iterator(split), std::make_move_iterator(jobs.end()));
      jobs.erase(split, jobs.end());
      std::stable_sort(due.begin(), due.end(),
                       [](const Job& a, const Job& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
      for (auto& job : due) MainThread::Post(std::move(job.work));
      served = requested;
      caught.notify_all();
    }
  }

  // Main thread: publishes the frame's time and waits until its due answers are posted.
  // The worker posts only here, so an answer asked for during a frame never lands before
  // the next frame's catch-up.
  void CatchUp(double unscaledNow) {
    std::unique_lock lock(mutex);
    now = unscaledNow;
    if (!AnyDue()) return;
    ++requested;
    wake.notify_all();
    caught.wait(lock, [this] { return stop || served == requested; });
  }
};

SimulatedAdsNetwork::SimulatedAdsNetwork(Options options)
    : options_(options), random_(options.seed), worker_(std::make_shared<Worker>()) {
  options_.failRate = std::clamp(options_.failRate, 0.0, 1.0);
  worker_->thread = std::thread([worker = worker_] { worker->Run(); });
  catchUp_ = MainThread::AddCatchUp([worker = worker_](double now) { worker->CatchUp(now); });
}

SimulatedAdsNetwork::~SimulatedAdsNetwork() {
  MainThread::RemoveCatchUp(catchUp_);
  {
    std::lock_guard lock(worker_->mutex);
    worker_->stop = true;
    worker_->jobs.clear();
  }
  worker_->wake.notify_all();
  worker_->caught.notify_all();
  if (worker_->thread.joinable()) worker_->thread.join();
}

void SimulatedAdsNetwork::Answer(const std::shared_ptr<Ad>& ad, double delay, std::function<void(Ad&)> answer) {
  std::weak_ptr<Ad> weak = ad;
  std::lock_guard lock(worker_->mutex);
  worker_->jobs.push_back({Time::UnscaledTime() + delay, worker_->nextOrder++, [weak, answer = std::move(answer)] {
                             if (auto live = weak.lock()) answer(*live);
                           }});
}

void SimulatedAdsNetwork::Start(std::function<void()> completion) {
  std::weak_ptr<AdsNetwork> self = weak_from_this();
  const bool first = !started_ && !starting_;
  starting_ = true;
  std::lock_guard lock(worker_->mutex);
  worker_->jobs.push_back({Time::UnscaledTime(), worker_->nextOrder++, [self, first, completion = std::move(completion)] {
                             auto network = std::static_pointer_cast<SimulatedAdsNetwork>(self.lock());
                             if (!network) return;
                             if (first) {
                               network->started_ = true;
                               Log::Info("Ads network started");
                             }
                             if (completion) completion();
                           }});
}

bool SimulatedAdsNetwork::IsShowing() const { return AdOverlay::Showing() != nullptr; }

std::string SimulatedAdsNetwork::DrawLoadOutcome() {
  if (!started_) return kNotStartedError;
  if (!Device::Current().IsInternetReachable()) return kOfflineError;
  if (options_.mode == AdsMode::NoFill) return kNoFillError;
  // 53 bits of the draw as a fraction in [0, 1): the same on every standard library.
  const double draw = double(random_() >> 11) * 0x1.0p-53;
  return draw < options_.failRate ? kFailedError : "";
}

void SimulatedAdsNetwork::StartLoad(const std::shared_ptr<Ad>& ad) {
  std::string error = DrawLoadOutcome();
  Answer(ad, kLoadSeconds, [error = std::move(error)](Ad& live) {
    if (error.empty()) {
      Loaded(live);
    } else {
      Log::Info("Ad failed to load: " + error);
      FailedToLoad(live, error);
    }
  });
}

bool SimulatedAdsNetwork::StartShow(const std::shared_ptr<Ad>& ad) {
  if (IsShowing()) return false;
  std::weak_ptr<AdsNetwork> self = weak_from_this();
  std::weak_ptr<Ad> weak = ad;
  // The overlay's moments become answers on the next frame, like every other.
  auto later = [self, weak](std::function<void(Ad&)> answer) {
    auto network = std::static_pointer_cast<SimulatedAdsNetwork>(self.lock());
    auto live = weak.lock();
    if (network && live) network->Answer(live, 0.0, std::move(answer));
  };
  AdOverlay::Callbacks callbacks;
  if (ad->kind() == AdKind::Rewarded) {
    callbacks.rewarded = [later] { later([](Ad& live) { EarnedReward(live, {"Reward", 1.0}); }); };
  }
  callbacks.closed = [later] { later([](Ad& live) { Closed(live); }); };
  AdOverlay::Open(ad->kind(), std::move(callbacks));
  Answer(ad, 0.0, [](Ad& live) { Opened(live); });
  return true;
}

}  // namespace engine::ads
