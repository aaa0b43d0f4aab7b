#pragma once
// The newspaper van. Stand-in until the news arrives: a road vehicle that carries a news id
// and records its drop.

#include "game/core/StandInCalls.h"
#include "game/farm/BaseVehicleController.h"

class NewsVehicleController : public BaseVehicleController {
 public:
  void DoStayStartAction() override { StandInCalls::Record("NewsVehicleController.DoStayStartAction"); }
  void DoStayEndAction() override {}

  int newsID = 0;
};
