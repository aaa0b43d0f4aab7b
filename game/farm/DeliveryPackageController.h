#pragma once
// The timed gift packages' tables: per wool level the timing and reward mix, and the common
// (cash), epic (golden wool) and builder reward lists. Filled by the data-table loader.
// Stand-in: the filing only; the packages themselves come with their own work.

#include "game/core/StandInCalls.h"
#include <memory>
#include <vector>

#include "game/core/DeliveryPackageData.h"
#include "game/core/OrderedMap.h"
#include "game/core/RewardData.h"

class DeliveryPackageController {
 public:
  using RewardList = std::vector<std::shared_ptr<RewardData>>;

  DeliveryPackageController() = default;
  // Behaviour that comes with the feature; until then these calls are recorded.
  void CreatePackage() { StandInCalls::Record("DeliveryPackageController.CreatePackage"); }

  // By level; a repeated level throws DuplicateKeyError.
  void SetDeliveryPackageData(std::shared_ptr<DeliveryPackageData> data);
  // Appended in file order.
  void AddCommonDeliveryReward(std::shared_ptr<RewardData> data);
  void AddEpicDeliveryReward(std::shared_ptr<RewardData> data);
  void AddBuilderDeliveryReward(std::shared_ptr<RewardData> data);

  OrderedMap<int, std::shared_ptr<DeliveryPackageData>> deliveryPackageData;
  RewardList commonDeliveryReward;
  RewardList epicDeliveryReward;
  RewardList builderDeliveryReward;  // by position: entry k is wool level k
  float boxReward = 1;               // the live-ops package multiplier
};
