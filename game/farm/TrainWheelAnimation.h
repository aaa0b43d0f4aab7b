#pragma once
// A train wheel: turns about its own x axis with the train's speed while a train is out.

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

class TrainController;

class TrainWheelAnimation : public engine::Component {
 public:
  void Start() override;
  void Update() override;

  engine::Handle<TrainController> trainController;
  float wheelSpeedfactor = 120.0f;  // degrees per distance unit
};
