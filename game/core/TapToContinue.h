#pragma once
// The game scene's intro. Stand-in until the intro arrives: on its first frame it has the
// registry assemble the game, then starts the launch camera, with no quote and no fades.

#include "engine/objects/Component.h"

class TapToContinue : public engine::Component {
 protected:
  void Start() override;
};
