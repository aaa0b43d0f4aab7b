#pragma once
// The shearing-centres menu, the first page of the Build tab: the farm's total capacity and
// utilisation and one slot per house, built or empty. A slot's button opens the house's
// build-or-upgrade list as the tab's sub-page. The menu refills at every opening and
// whenever the sheep count or a house changes while it is enabled.

#include <string>
#include <vector>

#include "engine/objects/Object.h"
#include "game/ui/BaseView.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

class BuildViewController;
class HouseInternalRefs;
class HouseIsoController;
class HouseRefs;

class HouseViewController : public BaseView {
 public:
  void OnOpen(const ViewObject& viewObject) override;
  void OnClose() override {}
  void Close() {}
  void OnPressCrossBtn() {}

  // The menu's tutorial arrow: shown, swinging, until the first house purchase, once the
  // tutorial has shown its house-full warning.
  void UpdateArrow();
  void LoadUI();
  void OnSheepCountUpdate(double sheepCount);
  void OnHouseUpdate(int houseIndex);
  // Opens the list of house `index` as the Build tab's sub-page.
  void ShowUpgradeView(int index);

  // Setters offered to other code.
  void UpdateUtilizationSlider(float value);
  void UpdateMaxCapaicity(int value);
  void UpdateInternalOccupancySliders(const std::vector<float>& values);
  // Disables the button and its image and shows the text on its first child's label.
  void ReplaceButtonWithText(engine::ui::Button* btn, const std::string& text);

  engine::Handle<HouseRefs> refs;
  std::vector<engine::Handle<HouseInternalRefs>> internalRefs;
  engine::Handle<HouseIsoController> houseIsoController;
  engine::Handle<BuildViewController> buildViewController;

  static constexpr float kArrowSwing = 15.0f;
  static constexpr float kArrowSeconds = 0.5f;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void CollectRefs();
  // The houses: the one taken at the first opening, else the world's (null when absent).
  HouseIsoController* Houses();
  void FillSlot(HouseInternalRefs& slot, HouseIsoController& hc, int maxLevel);

  bool collected_ = false;
  bool subscribed_ = false;
};
