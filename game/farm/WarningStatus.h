#pragma once
// How far the houses' full warning has gone: hidden, shown above 90 %, or shown at 100 %.

enum class WarningStatus : int {
  Hidden = 0,
  Shown90 = 1,
  Shown100 = 2,
};
