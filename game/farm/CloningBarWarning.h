#pragma once
// The kinds of floating warning over the cloning bar.

enum class CloningBarWarning : int {
  WarningPodOutOfSpace = 0,
  WarningHouseOutOfSpace = 1,
  LoadingAds = 2,
  InternetNotAvailable = 3,
};
