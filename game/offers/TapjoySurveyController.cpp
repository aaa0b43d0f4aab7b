/*
 * Offers a cash reward drawn from weighted rows and holds one pending survey reward between
 * ShowSurvey and its outcome. Success raises the reward event with the kept type and amount;
 * failure raises nothing.
 */
#include "game/offers/TapjoySurveyController.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "game/core/EventManager.h"
#include "game/core/GameController.h"
#include "game/offers/WeightedRowPick.h"
#include "game/progression/LevelProgressionController.h"
#include "game/ui/NotificationController.h"

void TapjoySurveyController::AddCommonAdsReward(std::shared_ptr<RewardData> data) {
  if (!data) throw std::invalid_argument("a survey reward row must not be null");
  commonDeliveryReward.push_back(std::move(data));
}

double TapjoySurveyController::DrawSurveyReward(double farmValue) const {
  std::vector<float> weights;
  weights.reserve(commonDeliveryReward.size());
  for (const auto& row : commonDeliveryReward) weights.push_back(row->Probability);
  const auto picked = DrawWeightedRow(weights);
  if (!picked) return 0;
  // RewardQuantity is a percentage of the farm value: 2 percent of 500,000,000 gives 10,000,000,
  // while 2 percent of 5,000,000 gives 100,000 and is raised to the minimum.
  const double quantity = farmValue * double(commonDeliveryReward[*picked]->RewardQuantity) / 100.0;
  if (!(quantity >= 1'000'000)) return 1'000'000;  // also a NaN from a bad farm value
  // An infinite product becomes the largest finite double.
  return std::min(quantity, std::numeric_limits<double>::max());
}

void TapjoySurveyController::TriggerSurveyNotification() {
  auto& game = GameController::SharedInstance();
  const double quantity = DrawSurveyReward(game.levelProgressionController->FarmValue());
  game.notificationController->HandleTapResearchSurveyNotification(RewardType::Cash, quantity);
}

bool TapjoySurveyController::ShowSurvey(RewardType rewardType, double amount) {
  // One slot only: a second call before the outcome replaces the first reward.
  _rewardType = rewardType;
  _rewardAmount = amount;
  return true;
}

void TapjoySurveyController::SurveyCompletedSuccessfully() {
  surveyTriggered = false;
  EventManager::DoGiveRewardOnTapResearchSurvey(_rewardType, _rewardAmount);
}

void TapjoySurveyController::SurveyCompletedFailed() { surveyTriggered = false; }
