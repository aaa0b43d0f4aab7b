#pragma once
// One row cell of the research lists, reused by its list: a research row (picture, name,
// description, gain, level bar and buy button) or, on the common page, a tier header (the
// tier and the researches it still needs). EnableTier shows the header layout, DisableTier
// the research layout.

#include <limits>
#include <vector>

#include "engine/objects/GameObject.h"
#include "engine/objects/Object.h"
#include "engine/ui/TableViewCell.h"

namespace engine::ui {
class Button;
class Graphic;
class Image;
class Slider;
class Text;
}  // namespace engine::ui

class ResearchItemRefs : public engine::ui::TableViewCell {
 public:
  void EnableTier();
  void DisableTier();
  bool IsTier() const { return researchId < 0; }

  int researchId = -1;  // -1 for a tier header
  bool isEpic = false;
  engine::Handle<engine::ui::Button> researchBtn;
  engine::Handle<engine::ui::Image> researchBtnImage;
  engine::Handle<engine::ui::Text> researchButtonNameText;
  engine::Handle<engine::ui::Text> researchButtonPriceText;
  engine::Handle<engine::ui::Text> researchName;
  engine::Handle<engine::ui::Text> researchDescription;
  engine::Handle<engine::ui::Text> researchBtnDescription;
  engine::Handle<engine::ui::Image> image;
  engine::Handle<engine::ui::Text> level;
  engine::Handle<engine::ui::Text> factor;
  engine::Handle<engine::ui::Text> upgradeCost;
  engine::Handle<engine::ui::Slider> slider;
  engine::Handle<engine::GameObject> infoButton;
  engine::Handle<engine::GameObject> researchCompleted;  // the "Max" label
  engine::Handle<engine::GameObject> upgradeBtn;
  engine::Handle<engine::GameObject> researchesWhiteBg;
  engine::Handle<engine::ui::Text> tierText;
  engine::Handle<engine::ui::Text> nextTierUnlockCountText;
  engine::Handle<engine::ui::Text> nextTierUnlockText;
  engine::Handle<engine::GameObject> tierDisablerObj;
  engine::Handle<engine::GameObject> nextTierUnlockObj;
  engine::Handle<engine::GameObject> tierObject;
  engine::Handle<engine::GameObject> normalObject;
  // The buy button's graphics (its image, and each child's image or text), collected once.
  std::vector<engine::Handle<engine::ui::Graphic>> buttonNchildComponents;
  bool buttonGraphicsCollected = false;
  // The price its label was last written for (NaN: none), so an unchanged price is not
  // formatted again.
  double shownPrice = std::numeric_limits<double>::quiet_NaN();
};
