#pragma once
// The card gacha's offer view: the template's parts that the view logic (F2PViewController)
// fills and moves. Opening it starts a new offer; the back key closes it as its close button.

#include <string>
#include <vector>

#include "engine/objects/GameObject.h"
#include "engine/objects/Object.h"
#include "game/ui/BaseView.h"

namespace engine::ui {
class Text;
}

class F2PRefs : public BaseView {
 public:
  void OnOpen(const ViewObject& viewObject) override;
  void OnClose() override;

  std::vector<engine::Handle<engine::ui::Text>> buttonTexts;
  engine::Handle<engine::ui::Text> tryAgainWoolButtonText;
  engine::Handle<engine::ui::Text> tryAgainAdsButtonText;
  engine::Handle<engine::ui::Text> woolValue;
  engine::Handle<engine::GameObject> tryAgainButtonObject;
  engine::Handle<engine::GameObject> tryYourLuckObject;
  engine::Handle<engine::GameObject> colliderObject;
  engine::Handle<engine::GameObject> woolObject;
  engine::Handle<engine::GameObject> watchAdObject;
  engine::Handle<engine::ui::Text> title;
  std::string cardObject;  // the card's template
  engine::Handle<engine::Transform> cardObjectContainer;
  engine::Handle<engine::Transform> firstCardPositonOnUperRack;
  engine::Handle<engine::Transform> firstCardPositonOnLowerRack;
  engine::Handle<engine::Transform> deckPosition;
  engine::Handle<engine::GameObject> cardsOverLay;
  engine::Handle<engine::ui::Text> tryYourLuck;
};
