/*
 * Remembers which pairs of table and level were already logged, so each gap is reported once until
 * cleared.
 */
#include "game/farm/LevelRows.h"

#include <set>
#include <utility>

#include "engine/core/Log.h"

namespace level_rows {

namespace {
std::set<std::pair<std::string, int>>& Reported() {
  static std::set<std::pair<std::string, int>> reported;
  return reported;
}
}  // namespace

void ReportMissing(const std::string& table, int level, const std::string& detail) {
  // emplace gives false for a pair already in the set, so repeats stop here.
  if (!Reported().emplace(table, level).second) return;
  engine::Log::Error(table + " has no row for wool level " + std::to_string(level) + ": " + detail);
}

void ClearReports() { Reported().clear(); }

}  // namespace level_rows
