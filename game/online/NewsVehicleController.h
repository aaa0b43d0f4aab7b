#pragma once
// The newspaper van: a road vehicle made for one run that stops a little before the gift
// van's stop, throws a newspaper carrying a news bubble onto the farm and is destroyed after
// it leaves the road. Nothing in the game sends it out.

#include <string>

#include "engine/objects/Routine.h"
#include "game/farm/BaseVehicleController.h"

class NewsVehicleController : public BaseVehicleController {
 public:
  // How far before the delivery stop (along the road's depth axis) the van stays.
  static constexpr float kStopBeforeDelivery = 1.3f;

  void UpdateNewsData(int nId) { newsID = nId; }
  void DoStayStartAction() override;
  void DoStayEndAction() override {}
  void ResetState() override;

  // The thrown newspaper's template path (engine::Templates).
  std::string newsPaperTemplate = "Road/NewsPaper";
  int newsID = 0;

 private:
  engine::Routine ThrowNewsPaper();
};
