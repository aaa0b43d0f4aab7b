#pragma once
// The timed gift packages: every few minutes (by the wool level's row) a package with a
// drawn reward arrives as a bubble in the notification column, unless two are listed
// already. The tables are filled by the data-table loader; the timer runs on the world's
// runner of timed routines, one pending delivery at a time.

#include <memory>
#include <vector>

#include "engine/objects/Routine.h"
#include "game/core/DeliveryPackageData.h"
#include "game/core/OrderedMap.h"
#include "game/core/RewardData.h"
#include "game/core/RewardType.h"

class DeliveryPackageController {
 public:
  using RewardList = std::vector<std::shared_ptr<RewardData>>;

  // A package collected from its view, as credited (for the game's state report).
  struct Collected {
    RewardType type = RewardType::Cash;
    double amount = 0.0;
  };
  struct Drawn {
    RewardType type = RewardType::Cash;
    double amount = 0.0;
  };

  DeliveryPackageController() = default;
  ~DeliveryPackageController();
  DeliveryPackageController(const DeliveryPackageController&) = delete;
  DeliveryPackageController& operator=(const DeliveryPackageController&) = delete;

  // Arms the next package on the world's runner (subscribing to the box-reward change once).
  void CreatePackage();

  // By level; a repeated level throws DuplicateKeyError.
  void SetDeliveryPackageData(std::shared_ptr<DeliveryPackageData> data);
  // Appended in file order.
  void AddCommonDeliveryReward(std::shared_ptr<RewardData> data);
  void AddEpicDeliveryReward(std::shared_ptr<RewardData> data);
  void AddBuilderDeliveryReward(std::shared_ptr<RewardData> data);

  void BoxRewardChanged();
  // The reward of a package delivered now, at the current wool level; nullopt-like `false`
  // when no kind has any weight.
  bool DrawReward(Drawn& out) const;
  // The row of a wool level (the highest below when it has none); null for an empty table.
  std::shared_ptr<DeliveryPackageData> RowFor(int level) const;

  // Seconds of game time until the pending delivery; negative when none is pending.
  double NextIn() const;
  bool Subscribed() const { return subscribed; }

  OrderedMap<int, std::shared_ptr<DeliveryPackageData>> deliveryPackageData;
  RewardList commonDeliveryReward;
  RewardList epicDeliveryReward;
  RewardList builderDeliveryReward;  // by position: entry k is wool level k
  float boxReward = 1;               // the live-ops package multiplier
  std::vector<Collected> collected;

 private:
  static engine::Routine SpawnPackage(DeliveryPackageController* self, std::weak_ptr<const bool> alive, float interval);
  void Deliver();

  bool subscribed = false;
  double dueAt = -1.0;  // game time of the pending delivery
  // Expires with the controller, so a routine outliving it (a reload) does nothing.
  std::shared_ptr<const bool> alive = std::make_shared<const bool>(true);
};
