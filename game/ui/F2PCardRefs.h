#pragma once
// The parts of one card of the card gacha: its back, its two faces (a discount or the
// unlucky face) and the pieces the face fills.

#include "engine/objects/Component.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Object.h"

namespace engine::ui {
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

class F2PCardRefs : public engine::Component {
 public:
  engine::Handle<engine::GameObject> unluckyCardObject;
  engine::Handle<engine::GameObject> luckyCardObject;
  engine::Handle<engine::Transform> cardFront;
  engine::Handle<engine::Transform> cardBack;
  engine::Handle<engine::ui::Image> cardBgImage;
  engine::Handle<engine::ui::Image> offerItemImage;
  engine::Handle<engine::ui::Text> discountPercentText;
  engine::Handle<engine::ui::Text> offPriceText;
  engine::Handle<engine::ui::Text> discountedPriceText;
  engine::Handle<engine::ui::Text> originalPrice;
  engine::Handle<engine::ui::Text> goldenWoolText;
  engine::Handle<engine::ui::Text> claimText;
  engine::Handle<engine::GameObject> goldenWoolObject;
  engine::Handle<engine::GameObject> discountedObject;
  engine::Handle<engine::GameObject> claimButtonObject;
  engine::Handle<engine::GameObject> blueBorder;
  engine::Handle<engine::GameObject> purpleBorder;
  engine::Handle<engine::GameObject> imageBackGlow;
  engine::Handle<engine::ui::Text> tryAgainText;
  engine::Handle<engine::Transform> cardBorderBottomLeft;
  engine::Handle<engine::Transform> cardBorderBottomRight;
  engine::Handle<engine::ui::RectTransform> cardBgRect;
  float flipTime = 0.1f;

  // Kept for the card's template; the cards are blocked by the gacha's own flag.
  void EnableCard() {}
  void DisableCard() {}
  void EnableClaimButton() {}
  void DisableClaimButton() {}
};
