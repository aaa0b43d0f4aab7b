/*
 * Gives the game a persistent object through which ad requests reach the ads wrapper, and lends
 * the wrapper its coroutines for delayed work. Instance makes the object on demand, Start brings
 * the wrapper up, and OnDestroy takes it down with the object. The forwarding calls check the ad
 * switch first, so while it is off they do not create the wrapper.
 */
#include "game/offers/HCController.h"

#include "engine/core/Log.h"
#include "engine/objects/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Object.h"
#include "game/offers/HCAdmobController.h"
#include "game/offers/HCConstants.h"
#include "game/offers/cAdsManager.h"

namespace {

engine::Handle<HCController>& Slot() {
  static engine::Handle<HCController> slot;
  return slot;
}

}  // namespace

HCController* HCController::Instance() {
  if (HCController* existing = Slot().Get()) return existing;
  engine::GameObject* plugin = engine::GameObject::Create(kObjectName);
  auto* controller = plugin->AddComponent<HCController>();
  engine::DontDestroyOnLoad(plugin);
  // Stored once the component exists, so later calls return it instead of making a second object.
  Slot() = controller;
  return controller;
}

HCController* HCController::Existing() { return Slot().Get(); }

// Called for its side effect: the first Instance call creates the wrapper and starts the ads
// service.
void HCController::Start() { HCAdmobController::Instance(); }

void HCController::OnDestroy() {
  // The wrapper's delayed reloads ran here; without the object the wrapper goes too.
  HCAdmobController::Reset();
}

bool HCController::ShowRewardedAds() {
  if (!HCConstants::enableAdmob) return false;
  return HCAdmobController::Instance().ShowRewardedVideoAd();
}

bool HCController::IsVideoAdAvailable() {
  if (!HCConstants::enableAdmob) return false;
  return HCAdmobController::Instance().IsVideoAdAvailable();
}

bool HCController::ShowInterstitialAds() {
  if (!HCConstants::enableAdmob) return false;
  return HCAdmobController::Instance().ShowInterstitial();
}

bool HCController::IsInterstitialAdAvailable() {
  if (!HCConstants::enableAdmob) return false;
  return HCAdmobController::Instance().IsInterstitialAvailable();
}

void HCController::ShowBannerAds() {
  if (HCConstants::enableAdmob) HCAdmobController::Instance().ShowBanner();
}

void HCController::HideBannerAds() {
  if (HCConstants::enableAdmob) HCAdmobController::Instance().HideBanner();
}

void HCController::SetUpdateLabel(std::function<void(const std::string&)> callback) {
  // Copied here before the parameter is moved into the wrapper; in the other order this member
  // would receive a moved-from callback.
  updateCallback = callback;
  if (HCConstants::enableAdmob) HCAdmobController::Instance().SetUpdateLabel(std::move(callback));
}

void HCController::SendEngineAnalyticsEvent(const std::string& eventName,
                                            const std::map<std::string, std::string>* data) {
  if (!HCConstants::enableEngineAnalytics) return;
  std::string line = "HCController: analytics event " + eventName;
  if (data)
    for (const auto& [key, value] : *data) line += " " + key + "=" + value;
  engine::Log::Info(line);
}

void HCController::onAppLovinEventReceived(const std::string& ev) {
  engine::Log::Info("HCController: ad network event " + ev);
  // Searches for the word anywhere in the text, so an event may carry other details around it.
  if (ev.find("REWARDAPPROVED") != std::string::npos) cAdsManager::Instance().GiveRewardOnVideoSuccess();
}

void HCController::RunAfter(double seconds, std::function<void()> work) {
  StartCoroutine(Delayed(seconds, std::move(work)));
}

// Both parameters are taken by value so that they live in the coroutine's frame; a reference to
// the caller's function could dangle by the end of the wait.
engine::Routine HCController::Delayed(double seconds, std::function<void()> work) {
  co_await engine::WaitForSeconds(seconds);
  work();
}
