#pragma once
// The permit shop's page, the Build tab's sub-view "PermitShopView": one cell per offered
// permit in table order, made from the cell template under the container. A purchase plays
// the approval stamp on its cell. The page stacks the cells itself; the resize calls hold a
// layout group the container may carry still while the stamp plays. Main thread only.

#include <map>
#include <string>

#include "engine/objects/GameObject.h"
#include "engine/objects/Object.h"
#include "engine/objects/Transform.h"
#include "game/ui/BaseView.h"

namespace engine::ui {
class Text;
}

class PermitCellRefs;
class PermitShopController;

class PermitShopViewController : public BaseView {
 public:
  static constexpr float kCellPitch = 142.0f;  // a cell's height and the gap under it
  static constexpr float kStampStep = 0.05f;
  static constexpr float kStampBigScale = 90.0f;
  static constexpr float kStampShrink = 0.15f;

  void OnOpen(const ViewObject& viewObject) override;
  void OnClose() override;
  void CloseBtnPressed() { OnClose(); }

  // The stamp over a bought permit's cell.
  void PlayPurchased(int permit);
  // The buy button, or the stamp once bought.
  void UpdateButtonState(int permit);
  void FreezePanelResize();
  void ReleasePanelResize();

  PermitCellRefs* Cell(int permit) const;

  engine::Handle<engine::ui::Text> headerText;
  std::string permitCell;  // the cell template's path
  engine::Handle<engine::Transform> permitCellContainer;  // holds a layout group
  std::map<int, engine::Handle<PermitCellRefs>> permitCells;
  engine::Handle<PermitShopController> controller;

 private:
  void FillCell(PermitCellRefs& cell, int permit);
  bool loaded_ = false;
};
