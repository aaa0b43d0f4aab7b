#pragma once
// The trophy cabinet as a building in the world: its shelves follow the cabinet's record and
// the camera pans to it under the houses' rule. Nothing in the game places it yet.

#include "engine/objects/Component.h"
#include "game/progression/TrophyCabnetModel.h"

class TrophyCabnetController;

class TrophyCabnetIsoController : public engine::Component {
 public:
  static constexpr float kPanFieldOfView = 15.0f;

  // Fills the shelves from the cabinet's record.
  void LoadCabinet(const TrophyCabnetController& cabinet);
  // Pans to the building while "HousePanningCountKey" (read as 1 when missing) is above 0,
  // then counts one pan down (from 2 when missing), as the houses do.
  void PanToBuilding();

  TrophyCabnetModel model;
};
