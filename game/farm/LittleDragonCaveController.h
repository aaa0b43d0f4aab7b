#pragma once
// The farm dog's cave, placed in the scene. Stand-in until the dog arrives: its calls are recorded.

#include <string>

#include "engine/objects/Component.h"
#include "game/core/StandInCalls.h"

class LittleDragonCaveController : public engine::Component {
 public:
  void Initialize() { StandInCalls::Record("LittleDragonCaveController.Initialize"); }
  void UseDragon(int order) { StandInCalls::Record("LittleDragonCaveController.UseDragon(" + std::to_string(order) + ")"); }
};
