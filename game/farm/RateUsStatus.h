#pragma once
// Where the factory's rate-us prompt stands in this run.

enum class RateUsStatus : int {
  NotShown = 0,
  Shown = 1,
  WaitingToBeShown = 2,
};
