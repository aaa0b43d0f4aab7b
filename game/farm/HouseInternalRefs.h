#pragma once
// One slot of the shearing-centres menu: the house it stands for and its two faces, the
// built house (name, capacity, fill, picture, upgrade button or max-level mark) and the
// empty plot (a build button).

#include "engine/objects/Component.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Object.h"

namespace engine::ui {
class Image;
class Slider;
class Text;
}  // namespace engine::ui

class HouseInternalRefs : public engine::Component {
 public:
  int houseIndex = 0;  // 1 to 4
  engine::Handle<engine::ui::Text> buildingName;
  engine::Handle<engine::ui::Text> capacityText;
  engine::Handle<engine::ui::Text> upgradeBtnText;
  engine::Handle<engine::ui::Text> maxLevelsText;
  engine::Handle<engine::ui::Text> buildNewHouseBtnText;
  engine::Handle<engine::ui::Slider> slider;
  engine::Handle<engine::ui::Image> buildingImage;
  engine::Handle<engine::GameObject> maxLevels;
  engine::Handle<engine::GameObject> upgradeBtn;
  engine::Handle<engine::GameObject> activeState;  // shown for a built house
  engine::Handle<engine::GameObject> emptyState;   // shown for an empty plot
};
