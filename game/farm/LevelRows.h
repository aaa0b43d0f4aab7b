#pragma once
// Lookups by wool level into the gift tables of the birds and the packages, forgiving of a
// table that misses the level: a level with no row takes the highest row below it (else the
// lowest), a builder list shorter than the level gives its last row and an empty one 0.
// Each table logs one error per level it had to stand in for, not one per frame.

#include <memory>
#include <string>
#include <vector>

#include "game/core/OrderedMap.h"
#include "game/core/RewardData.h"

namespace level_rows {

// Logs "TABLE has no row for wool level L" once per table and level.
void ReportMissing(const std::string& table, int level, const std::string& detail);
// Forget the reports (tests; a reload of the tables).
void ClearReports();

template <class V>
std::shared_ptr<V> AtOrBelow(const OrderedMap<int, std::shared_ptr<V>>& rows, int level, const std::string& table) {
  if (const auto* row = rows.Find(level)) return *row;
  if (rows.Empty()) {
    ReportMissing(table, level, "the table is empty");
    return nullptr;
  }
  const std::shared_ptr<V>* below = nullptr;
  int belowLevel = 0;
  const std::shared_ptr<V>* lowest = nullptr;
  int lowestLevel = 0;
  for (const auto& [key, value] : rows) {
    if (key < level && (!below || key > belowLevel)) below = &value, belowLevel = key;
    if (!lowest || key < lowestLevel) lowest = &value, lowestLevel = key;
  }
  const int used = below ? belowLevel : lowestLevel;
  ReportMissing(table, level, "using the row of level " + std::to_string(used));
  return below ? *below : *lowest;
}

// The builder reward of a wool level: the row at position `level` counted from 0.
inline double BuilderAt(const std::vector<std::shared_ptr<RewardData>>& rows, int level, const std::string& table) {
  if (level >= 0 && static_cast<std::size_t>(level) < rows.size()) return rows[static_cast<std::size_t>(level)]->RewardQuantity;
  if (rows.empty()) {
    ReportMissing(table, level, "the list is empty, giving 0");
    return 0.0;
  }
  ReportMissing(table, level, level < 0 ? "using its first row" : "using its last row");
  return level < 0 ? rows.front()->RewardQuantity : rows.back()->RewardQuantity;
}

// The first row whose running sum of `Probability` exceeds the draw; null when none does.
inline const RewardData* FirstAbove(const std::vector<std::shared_ptr<RewardData>>& rows, double draw) {
  double sum = 0.0;
  for (const auto& row : rows) {
    sum += row->Probability;
    if (sum > draw) return row.get();
  }
  return nullptr;
}

}  // namespace level_rows
