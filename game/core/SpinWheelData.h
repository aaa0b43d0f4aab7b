#pragma once
// One row of "[SPINWHEEL]": a prize of the spin wheel (a cash multiplier) and its weight.

struct SpinWheelData {
  int spinID = 0;
  float spinReward = 0;
  float spinProbability = 0;
};
