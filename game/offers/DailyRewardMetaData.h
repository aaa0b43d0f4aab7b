#pragma once
// The daily gift table ("[DAILY LOGIN BONUS]"), by reward id in file order. Filled by the
// data-table loader; the daily gift draws over its rows in this order.

#include <memory>

#include "game/core/DailyRewardData.h"
#include "game/core/OrderedMap.h"

class DailyRewardMetaData {
 public:
  DailyRewardMetaData() = default;

  // By rewardID; a repeated id throws DuplicateKeyError.
  void AddRewardData(std::shared_ptr<DailyRewardData> data);
  const OrderedMap<int, std::shared_ptr<DailyRewardData>>& GetDailyRewardData() const { return dailyRewardDataDict; }

  OrderedMap<int, std::shared_ptr<DailyRewardData>> dailyRewardDataDict;
};
