#pragma once
// The wool level and the farm value. Stand-in until wool levels arrive: it reads the stored
// wool level and takes that level's wool-sack value from "[WOOL LEVEL UPGRADE]"; the farm
// value, its routine and the research on the wool value come with their feature.

#include <map>
#include <string>

class LevelProgressionController {
 public:
  // Reads "WoolLevel" (default 1) and the level's wool-sack value. A stored level without a
  // row is clamped to the table's levels, with an error logged.
  LevelProgressionController();

  double GetFarmValue() const { return farmValue; }
  // Whether the farm value reaches the next wool level; never, until wool levels arrive.
  bool IsFarmUpgradeAvailable() const { return farmUpgradeAvailable; }
  void ResetState(bool isPrestige);
  std::map<std::string, std::string> GetUserState() const;

  int woolLevel = 1;
  float woolSackValue = 0.0f;
  double farmValue = 0.0;
  bool farmUpgradeAvailable = false;
};
