#pragma once
// One row of "[WOOL LEVEL UPGRADE]": a wool level's value and the farm values that discover
// and unlock it.

struct LevelData {
  int Level = 0;
  float Value = 0;
  double DiscoveryValue = 0;
  double UnlockValue = 0;
};
