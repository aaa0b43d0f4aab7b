#pragma once
// The silos' pause, time-away and back-key handler, added to the silos object once the game
// has launched. Stand-in until the silos arrive: a pause or quit of a loaded game saves the
// game, once until the next resume; the switch (time away and the back key) does not stop it.

#include "engine/objects/Component.h"

class SiloApplicationController : public engine::Component {
 public:
  bool silosEnabled = true;

 protected:
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  void SaveOnce();
  bool savedSinceResume = false;
};
