#pragma once
// The Build tab's depot sub-page: for one vehicle, a row per level it can be brought to (every
// table level above its own; every level for a hire), each with its capacity, its price and a
// buy button. The rows' buttons are refreshed every second from the second second on while the
// page is shown. A purchase returns to the depot page at once, so the page's record (a copy
// taken when it opened) never goes stale.

#include <memory>
#include <string>
#include <vector>

#include "engine/objects/GameObject.h"
#include "engine/objects/Object.h"
#include "engine/objects/Routine.h"
#include "game/farm/VehicleModel.h"
#include "game/ui/BaseView.h"

namespace engine::ui {
class RectTransform;
class ScrollRect;
class Text;
}  // namespace engine::ui

class VehicleUpgardeCellView;

class VehicleUpgradeViewController : public BaseView {
 public:
  // vModel: a std::shared_ptr<VehicleModel> or a VehicleModel (level 0 for a hire).
  void OnOpen(const ViewObject& vModel) override;
  void OnClose() override {}
  void OnPressCrossBtn() {}

  void LoadUI();
  // The page's vehicle changed: its rows are made again.
  void updateVehicle(int vehicleId);
  // A row's purchase: the Build tab goes back to the depot page.
  void OnPressUpgradeBtn();

  // --- Scene references ----------------------------------------------------------------
  engine::Handle<engine::ui::RectTransform> content;
  engine::Handle<engine::ui::ScrollRect> scrollRect;
  engine::Handle<engine::ui::Text> headerText;
  std::string cellView;  // the row template

  // --- State ---------------------------------------------------------------------------
  VehicleModel vehicleModel;
  engine::Handle<engine::GameObject> cellViewCopy;
  bool isUpgradeView = false;
  engine::Handle<VehicleUpgardeCellView> vehicleUpgardeCellView;
  std::vector<engine::Handle<VehicleUpgardeCellView>> vehicleUpgardeCellViewList;

  static constexpr float kRefreshSeconds = 1.0f;
  static constexpr float kRowHeight = 110.0f;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Routine RefreshRoutine();
  void RemoveRows();

  bool subscribed_ = false;
  engine::RoutineHandle refresh_;
};
