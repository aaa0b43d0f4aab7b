#pragma once
// Picks the render quality by the device's memory when the loading scene starts: the best
// level above 2048 MB, the low one otherwise (noted as "LowEndDevice", which nothing reads).

#include "engine/objects/Component.h"

class SplashVideo : public engine::Component {
 public:
  static constexpr int kLowEndMemoryMB = 2048;
  void Awake() override;
};
