#pragma once
// The depot page of the Build tab (its page 1): the depot's maximum shipping rate, fleet size
// and utilisation over a list with one cell per owned vehicle, in the fleet's order, and, while
// the fleet is not full, one hire cell. An owned vehicle's upgrade button and the hire button
// open the Build tab's sub-page for that vehicle (VehicleUpgradeViewController).
//
// The page rebuilds its whole list on every opening and whenever a vehicle is hired or
// upgraded (UpdateVehicle, heard while the page is enabled).

#include <memory>
#include <string>

#include "engine/objects/Object.h"
#include "engine/objects/Routine.h"
#include "game/ui/BaseView.h"

namespace engine::ui {
class RectTransform;
class ScrollRect;
class Slider;
class Text;
}  // namespace engine::ui

class BuildViewController;
class HireVehicleCellView;
class ShippingDepotController;
class VehicleCellView;
class VehicleModel;

class ShippingDepotViewController : public BaseView {
 public:
  void OnOpen(const ViewObject& ignored) override;
  void OnClose() override;
  void OnPressCrossBtn();

  void LoadUI();
  // A vehicle was hired or upgraded: reload, scroll to the list's end, play the upgrade sound.
  void updateVehicle(int vehicleId);
  void ShowMaxShippingRateInfo();
  void ShowFleetSizeInfo();
  // An owned vehicle's upgrade button: the sub-page for that vehicle at its stored level.
  void OpenSubMenu(int vehicleModel);
  // The hire button: the sub-page for the record to be hired.
  void OpenSubMenu(const VehicleModel& vehicleModel);
  // A record of a vehicle not yet owned: that id, level 0.
  static std::shared_ptr<VehicleModel> CreateVehicleModel(int vehicleID);
  // The id a hire takes: the lowest one from 1 to MAX_FLEET_SIZE that the fleet does not hold
  // (ids may have gaps); 0 when every id is taken.
  static int NextHireId(const ShippingDepotController& depot);
  // Not called by the game: reloads the page every `time` seconds after a first wait.
  engine::Routine UpdateUI(float time);

  // The page shown last, or the one among the scene's objects.
  static ShippingDepotViewController* Instance();

  // --- Scene references ----------------------------------------------------------------
  engine::Handle<ShippingDepotController> depotController;
  engine::Handle<BuildViewController> buildViewController;
  engine::Handle<engine::ui::Text> headerText;
  engine::Handle<engine::ui::Text> maxShippingRateText;
  engine::Handle<engine::ui::Text> utilizationText;
  engine::Handle<engine::ui::Text> fleetSizeText;
  engine::Handle<engine::ui::Text> maxShippingRate;
  engine::Handle<engine::ui::Text> fleetSize;
  engine::Handle<engine::ui::Slider> utilizationSlider;
  engine::Handle<engine::ui::RectTransform> content;
  engine::Handle<engine::ui::ScrollRect> scroller;
  // The cell template: its children carry a VehicleCellView and a HireVehicleCellView.
  std::string cell;

  // --- State ---------------------------------------------------------------------------
  engine::Handle<engine::GameObject> cellCopy;
  engine::Handle<VehicleCellView> cellView;
  engine::Handle<HireVehicleCellView> hireCellView;

  static constexpr float kScrollSeconds = 0.3f;
  static constexpr float kCellHeight = 110.0f;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void RemoveCells();
  // Makes a cell at the list's next place.
  engine::GameObject* MakeCell(int index);
  void FitContent(int cells);

  static engine::Handle<ShippingDepotViewController>& Shared();
  bool subscribed_ = false;
};
