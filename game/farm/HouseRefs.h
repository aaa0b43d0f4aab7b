#pragma once
// The scene objects of the shearing-centres menu: the header, the farm's total capacity and
// utilisation, the container of the house slots and the tutorial arrow.

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/objects/Transform.h"

namespace engine::ui {
class Slider;
class Text;
}  // namespace engine::ui

class HouseRefs : public engine::Component {
 public:
  engine::Handle<engine::ui::Text> headerText;
  engine::Handle<engine::ui::Text> maxCapacityText;
  engine::Handle<engine::ui::Text> utilizationText;
  engine::Handle<engine::ui::Text> maxCapacity;
  engine::Handle<engine::ui::Slider> utilizationSlider;
  // The house slots (HouseInternalRefs) lie under it, in slot order.
  engine::Handle<engine::Transform> internalGrid;
  engine::Handle<engine::Transform> tutorialArrow;
};
