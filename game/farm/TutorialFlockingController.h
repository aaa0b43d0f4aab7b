#pragma once
// The tutorial's flock, placed in the scene. Stand-in until the tutorial arrives: it never
// holds a sheep, and a request is recorded.

#include <vector>

#include "engine/objects/Component.h"
#include "game/core/StandInCalls.h"

class SheepController;

class TutorialFlockingController : public engine::Component {
 public:
  void CreateSheep() { StandInCalls::Record("TutorialFlockingController.CreateSheep"); }
  int GetRuningSheepCount() const { return static_cast<int>(activeSheepList.size()); }
  const std::vector<SheepController*>& ActiveSheepList() const { return activeSheepList; }

  std::vector<SheepController*> activeSheepList;
};
