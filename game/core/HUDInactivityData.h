#pragma once
// One row of "[HUD INACTIVITY ANIMATION TIME]": after `time` minutes without use, a HUD
// button plays its attention animation.

#include <string>

struct HUDInactivityData {
  int ButtonId = -1;
  std::string buttonName;
  float time = 0;
};
