#include "game/offers/TapjoySurveyController.h"

#include <stdexcept>

void TapjoySurveyController::AddCommonAdsReward(std::shared_ptr<RewardData> data) {
  if (!data) throw std::invalid_argument("a survey reward row must not be null");
  commonDeliveryReward.push_back(std::move(data));
}
