#pragma once
// Starts the analytics dependency check early and waits for it, across scene loads. It
// also owns the analytics flush: at each frame's end (the engine's EndOfFrame stage), at
// pause and at quit.

#include "engine/objects/Component.h"

class PushController : public engine::Component {
 public:
  void Start() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
};
