#pragma once
// The "[SNOW]" row: the ranges of the pause between snowfalls and of a snowfall's length.

struct SnowData {
  float minimumDelayInterval = 0;
  float maximumDelayInterval = 0;
  float minimumLifeInterval = 0;
  float maximumLifeInterval = 0;
};
