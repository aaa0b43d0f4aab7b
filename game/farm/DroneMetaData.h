#pragma once
// The birds' tables: per wool level the ordinary bird (stork) and the elite bird (eagle),
// and their premium and builder reward lists. Filled by the data-table loader; read by the
// bird spawner when it sets up.

#include <memory>
#include <vector>

#include "game/core/DroneData.h"
#include "game/core/OrderedMap.h"
#include "game/core/RewardData.h"

class DroneMetaData {
 public:
  using RewardList = std::vector<std::shared_ptr<RewardData>>;

  DroneMetaData() = default;

  // By Level; a repeated level throws DuplicateKeyError.
  void AddDroneData(std::shared_ptr<DroneData> data);
  void AddEliteDroneData(std::shared_ptr<DroneData> data);
  // Appended in file order.
  void AddRewardData(std::shared_ptr<RewardData> data);
  void AddEliteRewardData(std::shared_ptr<RewardData> data);
  void AddBuilderRewardData(std::shared_ptr<RewardData> data);
  void AddEliteBuilderRewardData(std::shared_ptr<RewardData> data);

  // A level the table does not hold takes the highest row below it (else the lowest), with
  // one error logged per table and level; null only for an empty table.
  std::shared_ptr<DroneData> GetDroneDataForLevel(int level) const;
  std::shared_ptr<DroneData> GetEliteDroneDataForLevel(int level) const;
  const RewardList& GetDronePremiumRewards() const { return dronePremiumRewards; }
  const RewardList& GetEliteDronePremiumRewards() const { return eliteDronePremiumRewards; }
  const RewardList& GetDroneBuilderRewards() const { return droneBuilderRewards; }
  const RewardList& GetEliteDroneBuilderRewards() const { return eliteDroneBuilderRewards; }

  OrderedMap<int, std::shared_ptr<DroneData>> droneDict;
  OrderedMap<int, std::shared_ptr<DroneData>> eliteDroneDict;
  RewardList dronePremiumRewards;
  RewardList eliteDronePremiumRewards;
  RewardList droneBuilderRewards;       // by position: entry k is wool level k
  RewardList eliteDroneBuilderRewards;  // by position: entry k is wool level k
};
