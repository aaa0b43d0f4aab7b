#pragma once
// The wool-level view (HudView::LevelProgressionNewView) under the HUD's Menu tab: the level
// strip, the snapping list of level pictures, the shown level's name, value and text, and
// the panel with the button that moves the farm. Its figures are filled by
// LevelProgressionViewController; opening and closing go through LevelProgressionController.

#include <vector>

#include "engine/objects/GameObject.h"
#include "engine/objects/Object.h"
#include "game/ui/BaseView.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

class ScrollRectSnapStatic;

class LevelProgressionRefs : public BaseView {
 public:
  void OnOpen(const ViewObject& viewObject) override;
  void OnClose() override;

  engine::Handle<engine::ui::Text> headeText;
  engine::Handle<engine::ui::Image> woolImage;
  engine::Handle<engine::ui::Text> woolName;
  engine::Handle<engine::ui::Text> woolValue;
  engine::Handle<engine::ui::Text> woolDescription;
  // One image per level on the strip, one picture per level in the snapping list.
  std::vector<engine::Handle<engine::ui::Image>> woolImagesList;
  std::vector<engine::Handle<engine::ui::Image>> itemImagesList;
  engine::Handle<engine::ui::Text> currentFarmValue;
  engine::Handle<engine::ui::Text> currentFarmValueText;
  engine::Handle<engine::ui::Text> discoveredFarmText;
  engine::Handle<engine::GameObject> upgradeParentObject;
  engine::Handle<engine::ui::Button> upgradeBtn;
  engine::Handle<engine::GameObject> upgradeDisabledBtn;
  engine::Handle<engine::ui::Text> upgradeText;      // the farm value needed
  engine::Handle<engine::ui::Text> upgradeFarmText;  // "upgrade farm to ..."
  engine::Handle<engine::GameObject> upgradeFarmCashImage;
  engine::Handle<engine::ui::Text> nextFarmValue;
  engine::Handle<engine::GameObject> plainValueGroup;
  engine::Handle<engine::GameObject> valueTransitionGroup;
  engine::Handle<engine::ui::Image> currentWoolSmallImage1;
  engine::Handle<engine::ui::Image> currentWoolSmallImage2;
  engine::Handle<engine::ui::Image> nextWoolSmallImage;
  engine::Handle<engine::ui::Text> nextWoolValue;
  engine::Handle<engine::ui::Text> currentWoolValue;
  engine::Handle<engine::Transform> farmValueInfoBtn;
  engine::Handle<ScrollRectSnapStatic> scrollRectSnaper;
  engine::Handle<engine::Transform> scrollRectContent;
};
