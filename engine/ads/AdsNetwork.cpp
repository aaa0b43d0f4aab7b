/*
 * Keeps the loading, loaded and showing flags of the ad objects and passes their requests to the
 * network in use. Load and Show check the flags before they call StartLoad or StartShow; the
 * network's answers come back through the static functions, which update the flags and then raise
 * the event.
 */
#include "engine/ads/AdsNetwork.h"

#include "engine/ads/SimulatedAdsNetwork.h"

namespace engine::ads {

namespace {

std::shared_ptr<AdsNetwork>& CurrentSlot() {
  static std::shared_ptr<AdsNetwork> network;
  return network;
}

}  // namespace

std::string_view KindName(AdKind kind) {
  switch (kind) {
    case AdKind::Rewarded: return "rewarded";
    case AdKind::Interstitial: return "interstitial";
    case AdKind::AppOpen: return "appOpen";
  }
  return "unknown";
}

Ad::Ad(std::weak_ptr<AdsNetwork> network, AdKind kind, std::string unitId)
    : network_(std::move(network)), kind_(kind), unitId_(std::move(unitId)) {}

void Ad::Load() {
  if (loading_ || loaded_) return;
  auto network = network_.lock();
  if (!network) return;
  // Set before the call, so an answer that clears it cannot be overwritten afterwards.
  loading_ = true;
  network->StartLoad(shared_from_this());
}

bool Ad::Show() {
  if (!loaded_ || showing_) return false;
  auto network = network_.lock();
  if (!network || network->IsShowing()) return false;
  if (!network->StartShow(shared_from_this())) return false;
  // Used up only once the network has agreed; after a refusal the advert stays loaded and can be
  // shown later.
  loaded_ = false;
  showing_ = true;
  return true;
}

std::shared_ptr<Ad> AdsNetwork::CreateAd(AdKind kind, std::string unitId) {
  auto ad = std::make_shared<Ad>(weak_from_this(), kind, std::move(unitId));
  Created(ad);
  return ad;
}

void AdsNetwork::Loaded(Ad& ad) {
  ad.loading_ = false;
  ad.loaded_ = true;
  ad.onLoaded();
}

void AdsNetwork::FailedToLoad(Ad& ad, std::string error) {
  // Cleared before the event, so a handler that calls Load again is not ignored.
  ad.loading_ = false;
  ad.onFailedToLoad(std::move(error));
}

void AdsNetwork::Opened(Ad& ad) { ad.onOpened(); }

void AdsNetwork::EarnedReward(Ad& ad, Reward reward) { ad.onUserEarnedReward(std::move(reward)); }

void AdsNetwork::Closed(Ad& ad) {
  ad.showing_ = false;
  ad.onClosed();
}

void AdsNetwork::FailedToShow(Ad& ad, std::string error) {
  ad.showing_ = false;
  ad.onFailedToShow(std::move(error));
}

AdsNetwork& AdsNetwork::Current() {
  auto& slot = CurrentSlot();
  // The fallback is built on first use and kept until SetCurrent replaces it.
  if (!slot) {
    SimulatedAdsNetwork::Options options;
    options.mode = AdsMode::NoFill;
    slot = std::make_shared<SimulatedAdsNetwork>(options);
  }
  return *slot;
}

void AdsNetwork::SetCurrent(std::shared_ptr<AdsNetwork> network) { CurrentSlot() = std::move(network); }

}  // namespace engine::ads
