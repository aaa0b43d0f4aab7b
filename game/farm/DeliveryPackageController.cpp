#include "game/farm/DeliveryPackageController.h"

#include <stdexcept>

namespace {

template <class T>
void Require(const std::shared_ptr<T>& data) {
  if (!data) throw std::invalid_argument("a gift-package table row must not be null");
}

}  // namespace

void DeliveryPackageController::SetDeliveryPackageData(std::shared_ptr<DeliveryPackageData> data) {
  Require(data);
  const int level = data->level;
  deliveryPackageData.Add(level, std::move(data));
}
void DeliveryPackageController::AddCommonDeliveryReward(std::shared_ptr<RewardData> data) {
  Require(data);
  commonDeliveryReward.push_back(std::move(data));
}
void DeliveryPackageController::AddEpicDeliveryReward(std::shared_ptr<RewardData> data) {
  Require(data);
  epicDeliveryReward.push_back(std::move(data));
}
void DeliveryPackageController::AddBuilderDeliveryReward(std::shared_ptr<RewardData> data) {
  Require(data);
  builderDeliveryReward.push_back(std::move(data));
}
