#pragma once
// Where the buildings whose model changes with their level stand, by level: shearing
// centres, the shipping depot (with its vehicles' stop) and the research centre. One per
// game load, filled by the data-table loader, then only read. The trophy-cabinet map is kept
// for its lookup, but nothing fills it: the loader drops those rows.
//
// Adding a level already present throws DuplicateKeyError; a lookup of a level the map does
// not hold throws KeyNotFoundError (buildings ask only for their own levels).

#include <memory>

#include "game/core/OrderedMap.h"
#include "game/core/PositionData.h"

class IsoPositionController {
 public:
  using Table = OrderedMap<int, std::shared_ptr<PositionData>>;

  IsoPositionController() = default;

  void AddHouseData(std::shared_ptr<PositionData> data);
  void AddShippingDepotData(std::shared_ptr<PositionData> data);
  void AddResearchCenterData(std::shared_ptr<PositionData> data);
  void AddTrophyCabnetData(std::shared_ptr<PositionData> data);

  std::shared_ptr<PositionData> GetHousePositionForLevel(int level) const;
  std::shared_ptr<PositionData> GetShippingDepotPositionForLevel(int level) const;
  // The same depot record; the caller reads its vehicleStayLocalPosition.
  std::shared_ptr<PositionData> GetShippingStayPointForLevel(int level) const;
  std::shared_ptr<PositionData> GetResearchCenterPositionForLevel(int level) const;
  std::shared_ptr<PositionData> GetTrophyCabnetPositionForLevel(int level) const;

  Table housePositionDict;
  Table shippingDepotPositionDict;
  Table researchCenterPositionDict;
  Table trophyCabnetPositionDict;
};
