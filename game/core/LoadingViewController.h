#pragma once
// The loading scene's controller. Stand-in until the loading scene arrives: it loads the game
// scene at once, with no back end and no progress bar.

#include "engine/objects/Component.h"

class LoadingViewController : public engine::Component {
 protected:
  void Start() override;
};
