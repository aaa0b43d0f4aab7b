#pragma once
// The daily gift table, by reward id in file order. Filled by the data-table loader.
// Stand-in: the filing and the table.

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
