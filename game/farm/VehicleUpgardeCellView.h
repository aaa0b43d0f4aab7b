#pragma once
// One row of the hire and upgrade page: a vehicle level with its capacity after research, what
// bringing one more vehicle to it costs now, and the buy button. The button is enabled (blue)
// when the cash covers the price; a press buys only with cash strictly above it.
//
// A purchase makes every table lookup first and is refused, changing nothing, when one fails;
// then the price is taken and the vehicle is hired or raised, so the cloud backup that the
// upgrade asks for already holds the paid cash.

#include <memory>

#include "engine/objects/GameObject.h"
#include "engine/objects/Object.h"
#include "engine/objects/Component.h"
#include "game/core/VehicleData.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

class ShippingDepotController;
class VehicleUpgradeViewController;

class VehicleUpgardeCellView : public engine::Component {
 public:
  void CreateVehicle(int vId, std::shared_ptr<VehicleData> vData, int index, bool isUpgradeView);
  void UpdateStatus();
  void OnPressUpgradeBtn();

  engine::Handle<VehicleUpgradeViewController> vehicleUpgradeViewController;
  int vehicleId = 0;
  std::shared_ptr<VehicleData> vehicleData;
  engine::Handle<engine::ui::Button> upgradeBtn;
  engine::Handle<engine::ui::Image> upgradeBtnImage;
  engine::Handle<engine::ui::Image> vehicleImage;
  engine::Handle<engine::ui::Text> capacityText;
  engine::Handle<engine::ui::Text> nameText;
  engine::Handle<engine::ui::Text> costText;
  engine::Handle<engine::ui::Text> upgradeText;
  engine::Handle<engine::GameObject> bg;
  double upgradeCost = 0.0;
  engine::Handle<ShippingDepotController> shippingDepotController;

  // The disabled button's grey.
  static constexpr float kGrey = 0.62f;
};
