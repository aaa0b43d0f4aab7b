#pragma once
// The flock of running sheep. // Placeholder until its feature lands in this issue.

#include "engine/objects/Component.h"

class FlockingController : public engine::Component {
 public:
  void CreateSheepCache() {}
  void CreateSheep() {}
  int GetRuningSheepCount() const { return 0; }
  bool reset = false;
};
