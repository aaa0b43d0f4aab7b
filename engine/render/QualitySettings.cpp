/*
 * Keeps one process-wide quality level as an index into a list of names that is never empty, so
 * the level can always be clamped to a valid index.
 */
#include "engine/render/QualitySettings.h"

#include <algorithm>

namespace engine {

void QualitySettings::SetQualityLevel(int level, bool applyExpensiveChanges) {
  (void)applyExpensiveChanges;  // nothing here is expensive to change
  level_ = std::clamp(level, 0, int(names_.size()) - 1);
}

void QualitySettings::SetNames(std::vector<std::string> names) {
  if (names.empty()) names.push_back("Default");
  names_ = std::move(names);
  // At level 2, a new list of two names brings the level down to 1.
  level_ = std::clamp(level_, 0, int(names_.size()) - 1);
}

void QualitySettings::Reset() {
  names_ = {"High", "Medium", "Low"};
  level_ = 0;
}

}  // namespace engine
