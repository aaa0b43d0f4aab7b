#pragma once
// The wrapper around the ads network (engine::ads::AdsNetwork::Current()): it starts the
// service, holds the rewarded-video and interstitial ad objects, loads the next advert after
// each show, close or failed load, sends the ad-health and impression analytics, and keeps
// the gate that spaces full-screen adverts ("INTERSTITIAL_TIMER").
//
// Every answer of the network is handed to the main thread before it touches game state, so
// it lands at the start of a frame. The delayed reloads (2 s after a failed video, 0.2 s
// after a closed one, 5 s after a failed interstitial) run on the "HCPlugin" object, which
// lives across scene loads, so a game reload neither drops one nor runs it on a dead world.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ads/AdsNetwork.h"

class HCAdmobController : public std::enable_shared_from_this<HCAdmobController> {
 public:
  static constexpr const char* kInterstitialTimerKey = "INTERSTITIAL_TIMER";
  static constexpr double kRewardedRetrySeconds = 2.0;
  static constexpr double kRewardedReloadSeconds = 0.2;
  static constexpr double kInterstitialRetrySeconds = 5.0;
  // Compiled defaults of the remote values the gate reads.
  static constexpr long kDefaultAdTimerCount = 3;  // minutes
  static constexpr bool kDefaultEnableInterstitialAds = true;

  // The wrapper; created and started on first use.
  static HCAdmobController& Instance();
  static bool HasInstance();
  // Drops the wrapper and its ad objects (the "HCPlugin" object went away: a relaunch, a test).
  static void Reset();

  // Service start-up: arms the gate on the first launch and starts the network.
  void Initialize();

  bool ShowRewardedVideoAd();
  bool ShowVideoAds() { return ShowRewardedVideoAd(); }
  bool IsVideoAdAvailable() const;
  void RequestRewardBasedVideo();
  void RequestRewardBasedVideoAd() { RequestRewardBasedVideo(); }

  bool ShowInterstitial();
  void RequestInterstitial();
  void RequestInterstitialAd() { RequestInterstitial(); }
  bool IsInterstitialAvailable() const;

  // The network has no banner kind: these only log, and bannerView stays empty.
  void ShowBanner();
  void HideBanner();

  void SetUpdateLabel(std::function<void(const std::string&)> callback) { updateCallback = std::move(callback); }
  void UpdateText(const std::string& text);

  bool IsStarted() const { return started_; }

  std::shared_ptr<engine::ads::Ad> rewardBasedVideo;
  std::shared_ptr<engine::ads::Ad> interstitial;
  std::shared_ptr<engine::ads::Ad> bannerView;
  bool giveReward = false;
  std::function<void(const std::string&)> updateCallback;

  // What this run's adverts did, for the headless report.
  struct Figures {
    std::optional<double> startedAt;           // game s at which the service start completed
    std::optional<engine::ads::AdKind> showing;  // the advert on screen
    std::map<engine::ads::AdKind, int> shown;  // adverts opened, per kind
    int earned = 0;                            // rewards earned
    std::vector<double> interstitialAt;        // game s of each interstitial opened
  };
  static Figures& figures();

  // The remote values the gate reads (compiled defaults while none is set).
  static long AdTimerCount();
  static bool EnableInterstitialAds();

 private:
  void OnStarted();
  void AttachRewardedHandlers(const std::shared_ptr<engine::ads::Ad>& ad);
  void AttachInterstitialHandlers(const std::shared_ptr<engine::ads::Ad>& ad);
  // Runs `work` at the next frame's start, while this wrapper still stands.
  void OnMainThread(std::function<void(HCAdmobController&)> work);
  // Runs `work` after `seconds` of game time, on the "HCPlugin" object.
  void After(double seconds, std::function<void(HCAdmobController&)> work);
  void StoreGateIn(long minutes);

  bool started_ = false;
  bool starting_ = false;
};
