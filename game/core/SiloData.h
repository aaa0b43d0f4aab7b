#pragma once
// One row of "[SILOS INFO]": the price of the count-th silo and the time away (hours) that
// count of silos holds.

struct SiloData {
  int count = 0;
  double cost = 0;
  float awayTime = 0;
};
