#pragma once
// An owned vehicle's cell of the depot page: its level's name and picture, its capacity after
// research, and its upgrade button, or the "MaxLevel" text once it is at the table's top.

#include "engine/objects/GameObject.h"
#include "engine/objects/Object.h"
#include "engine/objects/Component.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class VehicleModel;

class VehicleCellView : public engine::Component {
 public:
  void CreateVehicle(const VehicleModel& vModel, int index);
  // Hides the upgrade button and shows the "MaxLevel" text.
  void MaxLevelReached();
  void OnPressUpgradeBtn();

  int vehicleid = 0;
  engine::Handle<engine::ui::Text> nameText;
  engine::Handle<engine::ui::Text> capacityText;
  engine::Handle<engine::ui::Text> maxLevelText;
  engine::Handle<engine::ui::Text> upgradeText;
  engine::Handle<engine::ui::Image> vehicleImage;
  engine::Handle<engine::GameObject> upgradeBtn;
  engine::Handle<engine::GameObject> bg;  // shown on even rows
};
