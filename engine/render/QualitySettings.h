#pragma once
// The render quality level, picked at start-up by device memory. The pictures do not
// change with it; it is kept so that the choice can be read back.

#include <string>
#include <vector>

namespace engine {

class QualitySettings {
 public:
  static int GetQualityLevel() { return level_; }
  // Clamped to the levels there are.
  static void SetQualityLevel(int level, bool applyExpensiveChanges = true);
  static const std::vector<std::string>& names() { return names_; }
  // Replaces the list of levels (at least one); the level is clamped into it.
  static void SetNames(std::vector<std::string> names);
  static void Reset();

 private:
  static inline int level_ = 0;
  static inline std::vector<std::string> names_{"High", "Medium", "Low"};
};

}  // namespace engine
