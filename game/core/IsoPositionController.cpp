/*
 * Keeps building positions in per-building tables keyed by level. The Add methods pass through
 * AddTo, which refuses a null row with std::invalid_argument before touching the table; the
 * getters go straight to the matching table's At. The depot's position and its vehicles' stop come
 * from one record, so one added row serves both lookups.
 */
#include "game/core/IsoPositionController.h"

#include <stdexcept>

namespace {

void AddTo(IsoPositionController::Table& table, std::shared_ptr<PositionData> data) {
  if (!data) throw std::invalid_argument("a position row must not be null");
  // Copied out first because function arguments have no fixed order of evaluation: data->level
  // inside the call could be read after data had been moved from.
  const int level = data->level;
  table.Add(level, std::move(data));
}

}  // namespace

void IsoPositionController::AddHouseData(std::shared_ptr<PositionData> data) {
  AddTo(housePositionDict, std::move(data));
}
void IsoPositionController::AddShippingDepotData(std::shared_ptr<PositionData> data) {
  AddTo(shippingDepotPositionDict, std::move(data));
}
void IsoPositionController::AddResearchCenterData(std::shared_ptr<PositionData> data) {
  AddTo(researchCenterPositionDict, std::move(data));
}
void IsoPositionController::AddTrophyCabnetData(std::shared_ptr<PositionData> data) {
  AddTo(trophyCabnetPositionDict, std::move(data));
}

std::shared_ptr<PositionData> IsoPositionController::GetHousePositionForLevel(int level) const {
  return housePositionDict.At(level);
}
std::shared_ptr<PositionData> IsoPositionController::GetShippingDepotPositionForLevel(int level) const {
  return shippingDepotPositionDict.At(level);
}
std::shared_ptr<PositionData> IsoPositionController::GetShippingStayPointForLevel(int level) const {
  return shippingDepotPositionDict.At(level);
}
std::shared_ptr<PositionData> IsoPositionController::GetResearchCenterPositionForLevel(int level) const {
  return researchCenterPositionDict.At(level);
}
std::shared_ptr<PositionData> IsoPositionController::GetTrophyCabnetPositionForLevel(int level) const {
  return trophyCabnetPositionDict.At(level);
}
