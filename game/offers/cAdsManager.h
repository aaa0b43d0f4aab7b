#pragma once
// The ads facade. Stand-in until ads arrive: no video is ever available, and calls are recorded.

#include "game/core/StandInCalls.h"

class cAdsManager {
 public:
  void Initialize() { StandInCalls::Record("cAdsManager.Initialize"); }
  bool IsVideoAdAvailable() const { return false; }
  static cAdsManager& Instance() { static cAdsManager instance; return instance; }
};
