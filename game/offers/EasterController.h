#pragma once
// The Easter event. Stand-in until the event arrives: its calls are recorded, and the card
// is open only when a test says so.

#include "engine/objects/Component.h"
#include "game/core/StandInCalls.h"

class EasterController : public engine::Component {
 public:
  void Initialize() { StandInCalls::Record("EasterController.Initialize"); }
  void LoadEaster() { StandInCalls::Record("EasterController.LoadEaster"); }
  bool IsEasterCardOpen() const { return easterCardOpen; }
  bool easterCardOpen = false;
};
