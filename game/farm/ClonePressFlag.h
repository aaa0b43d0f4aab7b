#pragma once
// Who set the factory's press flag (`sheepSpawnedFromPressing`) last. A tap of the clone
// button holds the bar's draining back for 0.5 s and a tap on the building for 0.25 s; only
// the input that set the flag last runs the timer that clears it, so a building tap cannot
// cut the button's hold-back short, nor the button's timer the building's. While no input
// holds the flag (never set, or the setter is gone) any input's timer may clear it.

namespace engine {
class Component;
}
class FactoryController;

class ClonePressFlag {
 public:
  // Sets the factory's flag on behalf of `input`.
  static void Set(FactoryController& factory, const engine::Component& input);
  // Whether `input`'s timer is the one that clears the flag now.
  static bool TimedBy(const engine::Component& input);
};
