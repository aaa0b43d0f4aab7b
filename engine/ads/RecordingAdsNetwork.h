#pragma once
// An ads network for game tests: every call is recorded, nothing answers by itself, and the
// test raises each answer (started, loaded, failed, opened, rewarded, closed) when it likes.
// Answers go to the newest ad object of a kind that the game still holds; one the game has
// dropped gets nothing.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/AdsNetwork.h"

namespace engine::ads {

class RecordingAdsNetwork : public AdsNetwork {
 public:
  // "start", "create rewarded UNIT", "load rewarded UNIT", "show rewarded UNIT", in order.
  std::vector<std::string> calls;
  // What a show of a loaded advert answers.
  bool showSucceeds = true;

  void Start(std::function<void()> completion) override;
  bool IsStarted() const override { return started_; }
  bool IsShowing() const override { return static_cast<bool>(showing_.lock()); }

  // The newest ad object of the kind still held by the game, else null.
  std::shared_ptr<Ad> LiveAd(AdKind kind) const;
  // Each returns false when no live ad object of the kind is there to get it.
  void FireStarted();
  bool FireLoaded(AdKind kind);
  bool FireFailedToLoad(AdKind kind, std::string error = "no fill");
  bool FireOpened(AdKind kind);
  bool FireEarnedReward(AdKind kind, Reward reward = {"Reward", 1.0});
  bool FireClosed(AdKind kind);
  bool FireFailedToShow(AdKind kind, std::string error = "could not show");

 protected:
  void Created(const std::shared_ptr<Ad>& ad) override;
  void StartLoad(const std::shared_ptr<Ad>& ad) override;
  bool StartShow(const std::shared_ptr<Ad>& ad) override;

 private:
  bool Fire(AdKind kind, const std::function<void(Ad&)>& answer);
  bool started_ = false;
  std::vector<std::function<void()>> completions_;
  std::vector<std::weak_ptr<Ad>> ads_;
  std::weak_ptr<Ad> showing_;
};

}  // namespace engine::ads
