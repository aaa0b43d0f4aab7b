/*
 * Fills the two per-level bird tables and the four reward lists, and looks birds up by wool level.
 * Each Add method runs Require before it stores, so a null row throws and leaves its table or list
 * unchanged.
 */
#include "game/farm/DroneMetaData.h"

#include <stdexcept>

#include "game/farm/LevelRows.h"

namespace {

template <class T>
void Require(const std::shared_ptr<T>& data) {
  if (!data) throw std::invalid_argument("a bird table row must not be null");
}

}  // namespace

void DroneMetaData::AddDroneData(std::shared_ptr<DroneData> data) {
  Require(data);
  // The level is copied out first because the evaluation order of call arguments is unspecified:
  // with both in one call, the move could empty data before its Level is read.
  const int level = data->Level;
  droneDict.Add(level, std::move(data));
}
void DroneMetaData::AddEliteDroneData(std::shared_ptr<DroneData> data) {
  Require(data);
  const int level = data->Level;
  eliteDroneDict.Add(level, std::move(data));
}
void DroneMetaData::AddRewardData(std::shared_ptr<RewardData> data) {
  Require(data);
  dronePremiumRewards.push_back(std::move(data));
}
void DroneMetaData::AddEliteRewardData(std::shared_ptr<RewardData> data) {
  Require(data);
  eliteDronePremiumRewards.push_back(std::move(data));
}
void DroneMetaData::AddBuilderRewardData(std::shared_ptr<RewardData> data) {
  Require(data);
  droneBuilderRewards.push_back(std::move(data));
}
void DroneMetaData::AddEliteBuilderRewardData(std::shared_ptr<RewardData> data) {
  Require(data);
  eliteDroneBuilderRewards.push_back(std::move(data));
}

std::shared_ptr<DroneData> DroneMetaData::GetDroneDataForLevel(int level) const {
  return level_rows::AtOrBelow(droneDict, level, "[STORK REWARD]");
}
std::shared_ptr<DroneData> DroneMetaData::GetEliteDroneDataForLevel(int level) const {
  return level_rows::AtOrBelow(eliteDroneDict, level, "[EAGLE REWARD]");
}
