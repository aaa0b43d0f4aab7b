#pragma once
// The component on the persistent "HCPlugin" object: the game's way to the ads wrapper.
// Every forwarding call does nothing (or answers false) while HCConstants::enableAdmob is
// off. The object is made on first use and kept across scene loads; it also hosts the
// wrapper's delayed reloads.

#include <functional>
#include <map>
#include <string>

#include "engine/objects/Component.h"
#include "engine/objects/Routine.h"

class HCController : public engine::Component {
 public:
  static constexpr const char* kObjectName = "HCPlugin";

  // The component; on first use makes the "HCPlugin" object and keeps it across scenes.
  static HCController* Instance();
  // The component when it exists, else null (makes nothing).
  static HCController* Existing();

  bool ShowRewardedAds();
  bool IsVideoAdAvailable();
  bool ShowInterstitialAds();
  bool IsInterstitialAdAvailable();
  void ShowBannerAds();
  void HideBannerAds();
  void SetUpdateLabel(std::function<void(const std::string&)> callback);

  // Logs the named event with its data (no analytics sink takes custom events here).
  void SendEngineAnalyticsEvent(const std::string& eventName, const std::map<std::string, std::string>* data = nullptr);
  // Event texts of a second ad network's plug-in: "REWARDAPPROVED" counts as an earned reward.
  void onAppLovinEventReceived(const std::string& ev);

  // Tracking hooks for services the game does not report to.
  static void SendGAPurchaseEvent() {}
  static void SendGADesigntEvent() {}
  static void SendAdjustEvent() {}
  static void SendFacebookEvent() {}

  // Runs `work` after `seconds` of game time, on this object (it outlives scene loads).
  void RunAfter(double seconds, std::function<void()> work);

  std::function<void(const std::string&)> updateCallback;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine Delayed(double seconds, std::function<void()> work);
};
