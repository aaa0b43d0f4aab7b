#pragma once
// One row of "[TROPHY CABNET GOALS]": how many trophies of a kind make a goal.

struct TrophyCabnetGoals {
  int TrophyID = 0;
  int Goal = 0;
};
