#pragma once
// Adverts for game tests: installs a RecordingAdsNetwork and a reachable FakeDevice, brings
// the ads facade up, and plays the network's answers (loaded, earned, closed ...). The game
// sees an answer only at a frame's start, so each step runs the frames it needs.
//
//   AdsTestSupport ads;            // in SetUp, after the engine fixture's
//   ads.Install();
//   LaunchGame();                  // the game's load calls cAdsManager::Initialize
//   ads.Start();                   // the service start completes; both ad objects load
//   ads.LoadVideo();               // a rewarded video is loaded
//   ... the feature calls cAdsManager::ShowAds ...
//   ads.EarnAndClose();            // the reward is earned and the video closes
//   ads.Uninstall();               // in TearDown

#include <memory>
#include <string>

#include "engine/ads/AdsNetwork.h"
#include "engine/ads/RecordingAdsNetwork.h"
#include "engine/objects/Engine.h"
#include "engine/platform/Device.h"
#include "game/offers/HCAdmobController.h"
#include "game/offers/HCConstants.h"
#include "game/offers/HCController.h"
#include "game/offers/cAdsManager.h"

class AdsTestSupport {
 public:
  using AdKind = engine::ads::AdKind;

  std::shared_ptr<engine::ads::RecordingAdsNetwork> network;
  std::shared_ptr<engine::FakeDevice> device;

  // A fresh recording network and a reachable device; the facade of an earlier test gone.
  // A fixture's own device may be passed (it is set reachable and installed).
  void Install(std::shared_ptr<engine::FakeDevice> existing = nullptr) {
    HCAdmobController::Reset();
    HCConstants::ResetToDefaults();
    cAdsManager::Instance().Clear();
    network = std::make_shared<engine::ads::RecordingAdsNetwork>();
    engine::ads::AdsNetwork::SetCurrent(network);
    device = existing ? std::move(existing) : std::make_shared<engine::FakeDevice>();
    device->SetInternetReachable(true);
    engine::Device::SetCurrent(device);
  }
  void Uninstall() {
    HCAdmobController::Reset();
    HCConstants::ResetToDefaults();
    cAdsManager::Instance().Clear();
    engine::ads::AdsNetwork::SetCurrent(nullptr);
    engine::Device::SetCurrent(nullptr);
    network.reset();
    device.reset();
  }

  void SetOnline(bool on) { device->SetInternetReachable(on); }

  // One frame: posted answers reach the game at its start.
  static void Frame() { engine::Engine::Instance().RunFrame(1.0 / 30.0); }

  // Brings the facade up (when the game did not already) and completes the service start:
  // the rewarded video and the interstitial are then asked for.
  void Start() {
    cAdsManager::Instance().Initialize();
    for (int i = 0; i < 5 && !HCAdmobController::HasInstance(); ++i) Frame();
    HCAdmobController::Instance();
    network->FireStarted();
    Frame();
  }

  // Each answer, then the frame that hands it to the game; false when no live ad object
  // of the kind was there to get it.
  bool Answer(bool fired) {
    Frame();
    return fired;
  }
  bool Load(AdKind kind) { return Answer(network->FireLoaded(kind)); }
  bool LoadVideo() { return Load(AdKind::Rewarded); }
  bool LoadInterstitial() { return Load(AdKind::Interstitial); }
  bool FailLoad(AdKind kind, std::string error = "no fill") {
    return Answer(network->FireFailedToLoad(kind, std::move(error)));
  }
  bool Open(AdKind kind) { return Answer(network->FireOpened(kind)); }
  bool EarnReward() { return Answer(network->FireEarnedReward(AdKind::Rewarded)); }
  bool Close(AdKind kind) { return Answer(network->FireClosed(kind)); }
  // The shown video plays through: opened, reward earned, closed.
  bool EarnAndClose() { return Open(AdKind::Rewarded) && EarnReward() && Close(AdKind::Rewarded); }
  // The shown video is skipped: opened and closed, no reward.
  bool Skip() { return Open(AdKind::Rewarded) && Close(AdKind::Rewarded); }

  // How often the network was asked for `call` ("load rewarded UNIT" ...; a prefix matches).
  int Calls(const std::string& call) const {
    int n = 0;
    for (const auto& c : network->calls)
      if (c.rfind(call, 0) == 0) ++n;
    return n;
  }
};
