#pragma once
// A tap on the train sounds its horn.

#include "game/ui/GenericIsoEventHandler.h"

class TrainTap : public GenericIsoEventHandler {
 public:
  void OnPress(const glm::vec3& hitPoint) override;
};
