/*
 * Logs each request and holds back the answers until a Fire call raises them. Start stores its
 * completion for FireStarted; the other Fire calls find the newest live ad of the kind through
 * LiveAd and run the base class's answer on it.
 */
#include "engine/ads/RecordingAdsNetwork.h"

#include <fmt/format.h>

namespace engine::ads {

void RecordingAdsNetwork::Start(std::function<void()> completion) {
  calls.push_back("start");
  if (completion) completions_.push_back(std::move(completion));
}

void RecordingAdsNetwork::Created(const std::shared_ptr<Ad>& ad) {
  calls.push_back(fmt::format("create {} {}", KindName(ad->kind()), ad->unitId()));
  ads_.push_back(ad);
}

void RecordingAdsNetwork::StartLoad(const std::shared_ptr<Ad>& ad) {
  calls.push_back(fmt::format("load {} {}", KindName(ad->kind()), ad->unitId()));
}

bool RecordingAdsNetwork::StartShow(const std::shared_ptr<Ad>& ad) {
  calls.push_back(fmt::format("show {} {}", KindName(ad->kind()), ad->unitId()));
  // Only a show that succeeds is remembered, and weakly, so IsShowing turns false if the game
  // drops the ad.
  if (showSucceeds) showing_ = ad;
  return showSucceeds;
}

std::shared_ptr<Ad> RecordingAdsNetwork::LiveAd(AdKind kind) const {
  // Walks from the newest back and skips dropped ads: if the second of two rewarded ads is gone,
  // the first is returned.
  for (auto it = ads_.rbegin(); it != ads_.rend(); ++it) {
    auto ad = it->lock();
    if (ad && ad->kind() == kind) return ad;
  }
  return nullptr;
}

void RecordingAdsNetwork::FireStarted() {
  started_ = true;
  // Moved to a local list first, so a completion that calls Start again adds to the emptied
  // member, not to the list being walked, and waits for the next FireStarted.
  auto completions = std::move(completions_);
  completions_.clear();
  for (auto& completion : completions) completion();
}

bool RecordingAdsNetwork::Fire(AdKind kind, const std::function<void(Ad&)>& answer) {
  auto ad = LiveAd(kind);
  if (!ad) return false;
  // The local shared_ptr keeps the ad alive even if a handler drops the game's last one.
  answer(*ad);
  return true;
}

bool RecordingAdsNetwork::FireLoaded(AdKind kind) {
  return Fire(kind, [](Ad& ad) { Loaded(ad); });
}
bool RecordingAdsNetwork::FireFailedToLoad(AdKind kind, std::string error) {
  return Fire(kind, [&](Ad& ad) { FailedToLoad(ad, error); });
}
bool RecordingAdsNetwork::FireOpened(AdKind kind) {
  return Fire(kind, [](Ad& ad) { Opened(ad); });
}
bool RecordingAdsNetwork::FireEarnedReward(AdKind kind, Reward reward) {
  return Fire(kind, [&](Ad& ad) { EarnedReward(ad, reward); });
}
bool RecordingAdsNetwork::FireClosed(AdKind kind) {
  return Fire(kind, [this](Ad& ad) {
    // Reset before the event, so a handler already sees IsShowing() as false.
    if (showing_.lock().get() == &ad) showing_.reset();
    Closed(ad);
  });
}
bool RecordingAdsNetwork::FireFailedToShow(AdKind kind, std::string error) {
  return Fire(kind, [&, this](Ad& ad) {
    if (showing_.lock().get() == &ad) showing_.reset();
    FailedToShow(ad, error);
  });
}

}  // namespace engine::ads
