#pragma once
// A part of the train (the locomotive or a car): the coupling point at its rear where the
// next car hangs, and the shipments shown one by one at the platform.

#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Object.h"
#include "engine/objects/Routine.h"

class TrainJoints : public engine::Component {
 public:
  static constexpr float kShipmentInterval = 0.3f;

  // Shows the shipments in order, the first after startDelay seconds.
  void StartLoading(float startDelay);
  void DisableAllShipments();

  engine::Handle<engine::GameObject> hingedJoined;
  bool isShowLoading = false;
  std::vector<engine::Handle<engine::GameObject>> shipments;

 private:
  engine::Routine FillingRoutine(float startDelay);
};
