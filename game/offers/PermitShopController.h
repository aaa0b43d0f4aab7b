#pragma once
// The permit shop. Stand-in: Initialize and the filing of the "[PERMITS]" rows, with the
// saved purchase flag and the move of the permit's epic-research level to its current key.

#include "engine/objects/Component.h"
#include <map>
#include <string>
#include "game/core/StandInCalls.h"
#include <memory>

#include "game/core/OrderedMap.h"
#include "game/core/PermitData.h"

class PermitShopController : public engine::Component {
 public:
  PermitShopController() = default;
  // Behaviour that comes with the feature; until then these calls are recorded.
  std::map<std::string, std::string> GetUserState() const { return {}; }

  // Makes the permit table empty.
  void Initialize();
  // `purchased` from the saved bool "PermitPurchasedKey<permitID>" (a purchase sets
  // boughtAnyPermit); a non-zero saved "EpicResearchesCountKey<permitEpicID>" moves to
  // "EpicResearchLevelKey<permitEpicID>" and the old key becomes 0. Filed by permitID; a
  // repeated id throws DuplicateKeyError.
  void AddPermitData(std::shared_ptr<PermitData> data);
  // A tap on the permit shop's building.
  void BuildingClicked() { StandInCalls::Record("PermitShopController.BuildingClicked"); }

  OrderedMap<int, std::shared_ptr<PermitData>> permitsDict;
  bool boughtAnyPermit = false;
};
