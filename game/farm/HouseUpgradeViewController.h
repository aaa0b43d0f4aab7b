#pragma once
// The build-or-upgrade list of one house, the Build tab's houses sub-page: one row per
// "HOUSE UPGRADES" level above the house's level (all of them for an empty plot). The rows
// are made afresh at every opening with their prices fixed then; their buttons follow the
// cash every half second while the list is shown.

#include <string>
#include <vector>

#include "engine/objects/Object.h"
#include "engine/objects/Routine.h"
#include "engine/objects/Transform.h"
#include "game/ui/BaseView.h"

namespace engine::ui {
class ScrollRect;
class Text;
}  // namespace engine::ui

class HouseUpgradeCellView;

class HouseUpgradeViewController : public BaseView {
 public:
  // viewObject: the house index (an int).
  void OnOpen(const ViewObject& viewObject) override;
  void OnClose() override { OnPressCrossBtn(); }
  // Back to the menu.
  void OnPressCrossBtn();
  // The list's tutorial arrow; during the house tutorial it tops the cash up to the first
  // build.
  void UpdateArrow();
  engine::Routine UpdateUpgradeCost();

  engine::Handle<engine::Transform> content;
  engine::Handle<engine::ui::ScrollRect> scrollRect;
  engine::Handle<engine::ui::Text> headerText;
  // The engine template every row is made from.
  std::string upgradeHouseCell;
  engine::Handle<engine::Transform> arrow;
  engine::Handle<HouseUpgradeCellView> upgradeHouseCellCopy;  // the row made last
  bool isUpgradeView = false;
  std::vector<engine::Handle<HouseUpgradeCellView>> houseUpgradeCells;
  int houseIndex = 0;

  static constexpr float kRowPitch = 100.0f;
  static constexpr float kRefreshSeconds = 0.5f;
  static constexpr float kArrowSwing = 20.0f;
  static constexpr float kArrowSeconds = 0.5f;
  static constexpr double kTutorialCash = 80.0;

 private:
  engine::RoutineHandle refresh_;
};
