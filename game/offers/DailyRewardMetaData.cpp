/*
 * Files each gift row under its own id and refuses a null row.
 */
#include "game/offers/DailyRewardMetaData.h"

#include <stdexcept>

void DailyRewardMetaData::AddRewardData(std::shared_ptr<DailyRewardData> data) {
  if (!data) throw std::invalid_argument("a daily gift row must not be null");
  // Copied out first, because the move in the call below may empty data before its id is read.
  const int id = data->rewardID;
  dailyRewardDataDict.Add(id, std::move(data));
}
