/*
 * Fills and queries the missions table through an ordered map keyed by row id.
 */
#include "game/progression/MissionMetaData.h"

#include <stdexcept>

void MissionMetaData::AddMissionData(std::shared_ptr<MissionData> data) {
  if (!data) throw std::invalid_argument("a mission row must not be null");
  // Read before the call below, because the move could empty data before its Id is fetched.
  const int id = data->Id;
  missionDataDict.Add(id, std::move(data));
}

std::vector<std::shared_ptr<MissionData>> MissionMetaData::GetAllMissions() const { return missionDataDict.Values(); }

std::shared_ptr<MissionData> MissionMetaData::GetMission(int id) const {
  const auto* found = missionDataDict.Find(id);
  return found ? *found : nullptr;
}
