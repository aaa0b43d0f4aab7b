#pragma once
// The spin wheel. Stand-in: Initialize (the empty prize table and the saved counts) and the
// filing of the "[SPINWHEEL]" rows.

#include "engine/objects/Component.h"
#include "game/core/StandInCalls.h"
#include <memory>

#include "game/core/OrderedMap.h"
#include "game/core/SpinWheelData.h"

class SpinWheelController : public engine::Component {
 public:
  SpinWheelController() = default;
  // Behaviour that comes with the feature; until then these calls are recorded.
  void LoadData() { StandInCalls::Record("SpinWheelController.LoadData"); }
  void SaveState() { StandInCalls::Record("SpinWheelController.SaveState"); }

  // The prize table empty; spin credits and lifetime spins from the save store.
  void Initialize();
  // By spinID; a repeated id throws DuplicateKeyError.
  void AddSpinData(std::shared_ptr<SpinWheelData> data);

  OrderedMap<int, std::shared_ptr<SpinWheelData>> spinWheelDataDict;
  int spinCount = 0;
  int lifetimeSpinCount = 0;
};
