#pragma once
// Where a carrier of wool stands in its round: resting at the houses, waiting (at the depot,
// or for an obstacle), driving loaded to the shipping side, or driving back empty. Shared by
// the wool cart and the forklifts.

enum class ForkLifterState : int {
  Resting = 0,
  Waiting = 1,
  TowardsShipping = 2,
  BackToHouse = 3,
};

inline const char* ForkLifterStateName(ForkLifterState state) {
  switch (state) {
    case ForkLifterState::Resting:
      return "Resting";
    case ForkLifterState::Waiting:
      return "Waiting";
    case ForkLifterState::TowardsShipping:
      return "TowardsShipping";
    case ForkLifterState::BackToHouse:
      return "BackToHouse";
  }
  return "Resting";
}
