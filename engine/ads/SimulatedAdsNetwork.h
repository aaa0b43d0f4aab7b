#pragma once
// The ads network of the desktop and headless builds: no service is asked; a worker thread
// answers as one would. Every answer falls due at an unscaled time and is handed to the main
// thread (MainThread::Post) by the worker; a frame's first step waits until the worker has
// posted every answer due by the frame's time (MainThread::RunCatchUps), so a scripted run
// sees each answer on the same frame every time.
//   - Start answers on the next frame.
//   - A load answers 1.5 s later: filled, or failed when offline (the device's
//     IsInternetReachable), in the no-fill mode, or by a draw at the failure rate from the
//     network's own random source.
//   - A show puts up the AdOverlay; opened, rewarded and closed answer on the next frame.
// Answers for an ad object that was dropped meanwhile are let go; destroying the network
// stops its worker, and nothing it had queued reaches the game.

#include <cstdint>
#include <memory>
#include <random>

#include "engine/ads/AdsNetwork.h"

namespace engine::ads {

enum class AdsMode { Sim, NoFill };

class SimulatedAdsNetwork : public AdsNetwork {
 public:
  static constexpr double kLoadSeconds = 1.5;

  struct Options {
    AdsMode mode = AdsMode::Sim;
    double failRate = 0.0;  // 0..1: the share of loads that fail while online
    std::uint64_t seed = 1;
  };

  explicit SimulatedAdsNetwork(Options options);
  ~SimulatedAdsNetwork() override;
  SimulatedAdsNetwork(const SimulatedAdsNetwork&) = delete;
  SimulatedAdsNetwork& operator=(const SimulatedAdsNetwork&) = delete;

  void Start(std::function<void()> completion) override;
  bool IsStarted() const override { return started_; }
  bool IsShowing() const override;
  const Options& options() const { return options_; }

  // The error texts of failed loads.
  static constexpr const char* kOfflineError = "no internet connection";
  static constexpr const char* kNoFillError = "no fill";
  static constexpr const char* kFailedError = "the ad failed to load";
  static constexpr const char* kNotStartedError = "the network has not started";

  struct Worker;  // shared with the worker thread

 protected:
  void StartLoad(const std::shared_ptr<Ad>& ad) override;
  bool StartShow(const std::shared_ptr<Ad>& ad) override;

 private:
  // Queues `answer` for `ad`, due `delay` unscaled seconds from this frame's time.
  void Answer(const std::shared_ptr<Ad>& ad, double delay, std::function<void(Ad&)> answer);
  // The load's outcome: empty when filled, else the error.
  std::string DrawLoadOutcome();

  Options options_;
  std::mt19937_64 random_;
  std::shared_ptr<Worker> worker_;
  std::uint64_t catchUp_ = 0;
  bool started_ = false;
  bool starting_ = false;
};

}  // namespace engine::ads
