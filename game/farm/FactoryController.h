#pragma once
// The cloning factory. // Placeholder until its feature lands in this issue.

#include "engine/objects/Component.h"

class FactoryController : public engine::Component {
 public:
  void Create(bool reset) { (void)reset; }
  void Reset() {}
  void SpawnSheep(bool autoSpawning) { (void)autoSpawning; }
  void UpdateRuningChickenBonus() {}
  int GetActiveSheepCount() const { return 0; }
  float runingSheepBonusClamped = 1.0f;
};
