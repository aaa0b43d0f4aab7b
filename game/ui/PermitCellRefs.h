#pragma once
// One permit's cell on the permit shop's page: name, description, the reduction it brings,
// icon, price and the buy button, replaced by the purchased stamp once bought.

#include "engine/objects/Component.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Object.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class PermitCellRefs : public engine::Component {
 public:
  // The buy button: asks the permit shop to sell this cell's permit.
  void BuyPermit();

  int permit = 0;
  engine::Handle<engine::ui::Text> nameText, descriptionText, reductionText, priceText;
  engine::Handle<engine::ui::Image> iconImage;
  engine::Handle<engine::GameObject> buyButton;
  engine::Handle<engine::ui::Image> purchasedImage;
};
