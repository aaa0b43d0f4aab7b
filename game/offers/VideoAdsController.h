#pragma once
// The rewarded-video offers: every few minutes of play the player is offered cash or golden
// wool for watching a video. The controller times the offers on the world's routine runner,
// draws the reward, raises the offer's bubble while a video is loaded, and counts the videos
// watched against a per-session and a per-farm cap. The offer itself is never saved.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/core/AdsData.h"
#include "game/core/Platforms.h"
#include "game/core/RewardData.h"
#include "game/core/RewardType.h"
#include "game/core/SponsorData.h"

namespace engine {
class Routine;
}

class VideoAdsController : public std::enable_shared_from_this<VideoAdsController> {
 public:
  using RewardList = std::vector<std::shared_ptr<RewardData>>;

  // Stored keys.
  static constexpr const char* kLifeTimeKey = "AdsWatchedLifeTime";
  static constexpr const char* kPerFarmKey = "AdsWatchedPerFarm";
  static constexpr const char* kUrlIndexKey = "serverURLIndex";
  static constexpr const char* kTimePassedKey = "timePassedVideoAds";

  // Reads the stored counters and builds the timing and caps from the remote settings.
  VideoAdsController();
  ~VideoAdsController();
  VideoAdsController(const VideoAdsController&) = delete;
  VideoAdsController& operator=(const VideoAdsController&) = delete;

  // Schedules the next offer: nothing while offers are switched off; stopped while a cap is
  // reached; otherwise a wait drawn between the settings' bounds (300 s in the first play
  // session). The countdown carries over the seconds already counted.
  void CreateAds();
  // The offer is due: draws the reward and raises its bubble while a video is loaded, else
  // asks for a video and schedules again.
  void ShowAds();
  // One video watched (here, on the spin wheel or on the card gacha): counted against both
  // caps and the lifetime count, saved, and the next offer scheduled.
  void AdsWatched();
  // The offer was dismissed: the next one is scheduled.
  void AdsCancelled() { CreateAds(); }
  // A farm reset: the per-farm count starts again.
  void ResetState();
  void SaveStates();
  // "AdsWatchedCount" for the cloud backup.
  std::map<std::string, std::string> GetUserState() const;
  int GetAdsWatchedCount() const { return adsWatchedLifeTime; }
  // The live-ops video-reward multiplier changed.
  void VideoRewardChanged();

  // The reward a draw makes: a roll between cash, golden wool and builder orbs, then a weighted
  // walk over that table. Cash is scaled by the farm value, at least 1,000,000.
  struct Offer {
    RewardType kind = RewardType::Cash;
    double quantity = 0;
  };
  Offer DrawReward(double farmValue, int woolLevel) const;
  // The sponsor shown with the n-th lifetime video: the last kept row whose showIndex holds
  // n, with the next of the back end's sponsor addresses when it has any. None while the
  // back end's sponsor switch is off.
  std::shared_ptr<SponsorData> GetSponsorForCount(int n);
  // The kept sponsor row that is this very object, if any (the offer event carries a
  // reference; an object not in the list is no sponsor).
  std::shared_ptr<SponsorData> ListedSponsor(const SponsorData& data) const;

  // Keeps nothing: the offers' timing and caps are settings.
  void SetAdsData(std::shared_ptr<AdsData> data);
  // Appended in file order.
  void AddCommonAdsReward(std::shared_ptr<RewardData> data);
  void AddEpicAdsReward(std::shared_ptr<RewardData> data);
  void AddBuilderAdsReward(std::shared_ptr<RewardData> data);
  // Keeps an enabled sponsor meant for every platform or for the one the game runs on. The
  // desktop is neither Android nor iOS nor the engine's editor, so only platform All stays.
  void AddSponsordData(std::shared_ptr<SponsorData> data);

  // Whether a sponsor row of that platform is shown here.
  static bool IsForThisPlatform(Platforms platform);

  // A developer aid nothing calls: raises the next of ten sample bubbles.
  void ShowRandomNOtifications();

  AdsData adsData;
  std::vector<std::shared_ptr<SponsorData>> sponsorsList;
  // Named as the offers name them, though they hold the ad gift tables.
  RewardList commonDeliveryReward;
  RewardList epicDeliveryReward;
  RewardList builderDeliveryReward;  // by position: entry k is wool level k

  int adsShownCountPerSession = 0;
  int adsShownCountPerFarm = 0;
  int adsWatchedLifeTime = 0;
  float firstSessionDelay = 5;  // minutes
  int serverURLIndex = 0;
  float timePassed = 0;           // seconds counted towards the next offer
  float timeIntervalShowAds = 0;  // seconds: the drawn wait
  bool showAds = false;
  float videoReward = 1;
  int count = 0;
  bool adClosed = false;  // set by the ad-closed event; nothing reads it
  // The offers collected since the launch, oldest first (never saved; the runner reports them).
  std::vector<Offer> collected;

  // Whether the countdown routine runs.
  bool CountdownRunning() const { return countdownRunning; }

 private:
  void OnAdClosed() { adClosed = true; }
  void ListenToLiveOps();
  static engine::Routine Countdown(std::weak_ptr<VideoAdsController> owner);
  void CountdownTick();

  bool countdownRunning = false;
};
