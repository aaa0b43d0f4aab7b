#pragma once
// One row of "[Sponsord Link]": a sponsor shown with the rewarded-video offer at the
// lifetime video numbers of `showIndex` (empty when its cell is empty).

#include <string>
#include <vector>

#include "game/core/Platforms.h"

struct SponsorData {
  int id = 0;
  bool enabled = false;
  int iconIndex = 0;  // -1 for no icon
  std::string headerText;
  std::string bodyText;
  std::string link;
  std::vector<int> showIndex;
  Platforms platform = Platforms::All;
};
