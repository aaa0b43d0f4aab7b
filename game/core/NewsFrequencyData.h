#pragma once
// One row of "[NEWS INCOMING PERCENTAGE]": the share of the farm value at which a news item
// arrives.

struct NewsFrequencyData {
  int newsNumber = 0;
  float percentageFarmValueNeeded = 0;
};
