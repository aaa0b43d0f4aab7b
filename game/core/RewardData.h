#pragma once
// One row of a reward table, in one of two uses: a weighted reward (`RewardQuantity` with
// its `Probability`) or a builder reward by wool level (`WoolLevel`, `RewardQuantity`).

struct RewardData {
  float RewardQuantity = 0;
  float Probability = 0;
  float WoolLevel = 0;
};
