/*
 * Files position records by level in IsoPositionController and reads them back, one table for each
 * kind of building. A repeated or unknown level throws.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/core/IsoPositionController.h"

namespace {

// The stay point's x equals the level, so a record read back shows which level it came from.
std::shared_ptr<PositionData> At(int level) {
  auto data = std::make_shared<PositionData>();
  data->level = level;
  data->vehicleStayLocalPosition = glm::vec3(level, 0, 1);
  return data;
}

TEST(IsoPositionController, FilesByLevelAndRefusesARepeat) {
  IsoPositionController positions;
  positions.AddHouseData(At(1));
  positions.AddHouseData(At(2));
  EXPECT_THROW(positions.AddHouseData(At(1)), DuplicateKeyError);
  EXPECT_EQ(positions.GetHousePositionForLevel(2)->level, 2);
  EXPECT_THROW(positions.GetHousePositionForLevel(3), KeyNotFoundError);

  positions.AddResearchCenterData(At(1));
  EXPECT_EQ(positions.GetResearchCenterPositionForLevel(1)->level, 1);
  EXPECT_THROW(positions.GetResearchCenterPositionForLevel(2), KeyNotFoundError);
}

// Both lookups return the same record, so a change made through one is seen through the other.
TEST(IsoPositionController, TheDepotsStayPointIsItsPositionRecord) {
  IsoPositionController positions;
  positions.AddShippingDepotData(At(3));
  EXPECT_EQ(positions.GetShippingStayPointForLevel(3), positions.GetShippingDepotPositionForLevel(3));
  EXPECT_EQ(positions.GetShippingStayPointForLevel(3)->vehicleStayLocalPosition, glm::vec3(3, 0, 1));
}

// With nothing filed, a lookup of a cabinet position throws for whatever level is tried, 0
// included.
TEST(IsoPositionController, TheTrophyCabinetMapStaysEmpty) {
  IsoPositionController positions;
  for (int level : {0, 1, 5}) EXPECT_THROW(positions.GetTrophyCabnetPositionForLevel(level), KeyNotFoundError);
}

}  // namespace
