#pragma once
// Fills the wool-level view for the level it shows: the strip and the pictures tinted by
// what the farm has reached, the name, value and text of the shown level, and the upgrade
// panel (usable once the farm value reaches the shown level's unlock value). Made on the
// first opening, on an object of its own, by LevelProgressionController; kept after.

#include <memory>

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

struct LevelData;
class LevelProgressionController;
class LevelProgressionRefs;
class ScrollRectSnapStatic;

class LevelProgressionViewController : public engine::Component {
 public:
  // Green of the shown level's strip image.
  static constexpr float kShownStripR = 0.19607843f, kShownStripG = 0.7254902f, kShownStripB = 0.5411765f;

  // The view's opening: shows the wool level, tints the pictures of the undiscovered levels
  // and has the list scroll to the shown one. Nothing when the view cannot be built.
  void OpenHUDUI(LevelProgressionController& controller);
  // The farm value of the controller's routine, while the view is open.
  void UpdateFarmValue(double value);
  // Fills the view for the shown level.
  void LoadData();

  // One level down or up (nothing at the ends); the list scrolls along.
  void LeftWoolBtnClicked();
  void RightWoolBtnClicked();
  // The list settled on an item: show its level. Items the list passes on a forced scroll
  // (an arrow, the opening) are not settled on and leave the shown level alone.
  void WoolLevelChanged(ScrollRectSnapStatic* snapper);

  // The number of levels the view pages through.
  int LevelCount() const;

  engine::Handle<LevelProgressionRefs> levelProfressionRefs;
  LevelProgressionController* levelProgressionController = nullptr;
  int woolLevel = 1;
  double farmValue = 0.0;
  int currentWoolIndex = 1;
  int previeusWoolIndex = 1;
  std::shared_ptr<LevelData> levelData;

 private:
  void ShowLevel(int level);
  double ComputeFarmValue();
};
