#pragma once
// One row of "[PRESTIGE]": a monument level and the spirit wool it needs.

struct PrestigeData {
  int level = 0;
  float spiritWoolCount = 0;
};
