#pragma once
// The rewarded-video offers. Stand-in: only the filing of the table rows (reward lists and
// sponsors); the offers themselves come with the offers' own work.

#include <map>
#include <string>
#include "game/core/StandInCalls.h"
#include <memory>
#include <vector>

#include "game/core/AdsData.h"
#include "game/core/Platforms.h"
#include "game/core/RewardData.h"
#include "game/core/SponsorData.h"

class VideoAdsController {
 public:
  using RewardList = std::vector<std::shared_ptr<RewardData>>;

  VideoAdsController() = default;
  // Behaviour that comes with the feature; until then these calls are recorded.
  void CreateAds() { StandInCalls::Record("VideoAdsController.CreateAds"); }
  void ResetState() { StandInCalls::Record("VideoAdsController.ResetState"); }
  void SaveStates() { StandInCalls::Record("VideoAdsController.SaveStates"); }
  void AdsWatched() { StandInCalls::Record("VideoAdsController.AdsWatched"); }
  std::map<std::string, std::string> GetUserState() const { return {}; }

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

  std::vector<std::shared_ptr<SponsorData>> sponsorsList;
  // Named as the offers name them, though they hold the ad gift tables.
  RewardList commonDeliveryReward;
  RewardList epicDeliveryReward;
  RewardList builderDeliveryReward;  // by position: entry k is wool level k
};
