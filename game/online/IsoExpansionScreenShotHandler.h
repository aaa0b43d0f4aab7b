#pragma once
// The island's picture: the farm's capture with the island's caption; when the framed
// picture is back, the island HUD ends its taking-picture text with its white flash, and
// 0.3 seconds later the controller gets the picture.

#include "game/online/MapScreenShotHandler.h"

class IsoExpansionScreenShotHandler : public MapScreenShotHandler {
 public:
  static constexpr double kHandOverDelaySeconds = 0.3;

 protected:
  engine::Event<bool>& Channel() override;
  MapScreenShotController* Controller() const override;
  std::string Caption() const override;
  engine::Routine Finish(std::shared_ptr<const engine::ui::Sprite> sprite) override;
  void CountPicture() override;
  // The HUD's taking-picture text ends as after a picture.
  void Abandon() override;
};
