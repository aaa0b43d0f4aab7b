#pragma once
// The orb bank's page: the builder orbs it holds and the crack button, which asks the shop
// for the orb-bank product (the shop index set on the button).

#include "engine/objects/Object.h"
#include "game/ui/BaseView.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

class OrbBankView : public BaseView {
 public:
  static constexpr int kCrackShopIndex = 25;

  void OnOpen(const ViewObject& viewObject) override;
  // The back key steps back in the tab panel.
  void OnClose() override;

  void UpdateOrbBankValue(double value);
  // The crack button: the tab panel steps back twice, every view goes, and the shop is asked.
  void OpenOrbBank(int id);

  engine::Handle<engine::ui::Button> buyOrbBankBtn;
  engine::Handle<engine::ui::Image> buyOrbBankImage;
  engine::Handle<engine::ui::Text> orbValue, headerText, orbBankDescText, CrackOrbBankText, CrackOrbBankPriceText;
  int crackShopIndex = kCrackShopIndex;  // set on the button
};
