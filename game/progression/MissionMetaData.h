#pragma once
// The missions table, by mission id in file order. Filled by the data-table loader before
// the mission chain reads it.

#include <memory>
#include <vector>

#include "game/core/MissionData.h"
#include "game/core/OrderedMap.h"

class MissionMetaData {
 public:
  MissionMetaData() = default;

  // By Id; a repeated id throws DuplicateKeyError.
  void AddMissionData(std::shared_ptr<MissionData> data);
  // A new list of every row in file order.
  std::vector<std::shared_ptr<MissionData>> GetAllMissions() const;
  // The row, or nullptr.
  std::shared_ptr<MissionData> GetMission(int id) const;

  OrderedMap<int, std::shared_ptr<MissionData>> missionDataDict;
};
