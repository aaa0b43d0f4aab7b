#pragma once
// One shop cell's interface objects. The full-price and the discounted price groups sit in the
// same buy button, one of them shown.

#include "engine/objects/GameObject.h"
#include "engine/objects/Object.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

struct ShopProductModelRefs {
  engine::Handle<engine::ui::Text> productNameText, productAmountText, productPriceText, timer, originalPriceText,
      discountedPriceText, discountPercentText;
  engine::Handle<engine::ui::Image> productIcon;
  engine::Handle<engine::GameObject> originalBuyButtonObject, discountedBuyButtonObject, discountPercentObject;
};
