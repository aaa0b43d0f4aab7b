#include "game/offers/VideoAdsController.h"

#include <stdexcept>

namespace {

template <class T>
void Require(const std::shared_ptr<T>& data) {
  if (!data) throw std::invalid_argument("an ads table row must not be null");
}

}  // namespace

void VideoAdsController::SetAdsData(std::shared_ptr<AdsData> data) { Require(data); }

void VideoAdsController::AddCommonAdsReward(std::shared_ptr<RewardData> data) {
  Require(data);
  commonDeliveryReward.push_back(std::move(data));
}
void VideoAdsController::AddEpicAdsReward(std::shared_ptr<RewardData> data) {
  Require(data);
  epicDeliveryReward.push_back(std::move(data));
}
void VideoAdsController::AddBuilderAdsReward(std::shared_ptr<RewardData> data) {
  Require(data);
  builderDeliveryReward.push_back(std::move(data));
}

bool VideoAdsController::IsForThisPlatform(Platforms platform) { return platform == Platforms::All; }

void VideoAdsController::AddSponsordData(std::shared_ptr<SponsorData> data) {
  Require(data);
  if (!data->enabled || !IsForThisPlatform(data->platform)) return;
  sponsorsList.push_back(std::move(data));
}
