#pragma once
// The depot page's hire cell: one button that opens the hire page for the next vehicle.

#include <memory>

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

namespace engine::ui {
class Text;
}

class VehicleModel;

class HireVehicleCellView : public engine::Component {
 public:
  void CreateVehicle(std::shared_ptr<VehicleModel> vModel);
  void OnPressHireBtn();

  std::shared_ptr<VehicleModel> vehicleModel;  // the record a hire creates (level 0)
  engine::Handle<engine::ui::Text> hireNewVehicleText;
};
