#pragma once
// The shop's tab page: four golden-wool cells, two golden-biscuit cells, the piggy bank and
// (once the island's tutorial is done and base building is on) the orb bank. A buy button
// closes the tab and asks the shop for its product (the discounted twin while the card
// gacha's in-app discount runs); each cell shows the price of exactly the product it asks for.
// While enabled it hears the banks' changes.

#include <array>
#include <string>

#include "engine/objects/Object.h"
#include "game/ui/BaseView.h"
#include "game/ui/ShopProductModel.h"
#include "game/ui/ShopProductModelRefs.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace engine::ui

class ShopView : public BaseView {
 public:
  static constexpr int kGoldenWoolCells = 4;
  static constexpr int kBiscuitCells = 2;
  // The biscuit cells sell shop indices 7 and 8 and are named by the keys of cells 6 and 7.
  static constexpr std::array<int, kBiscuitCells> kBiscuitShopIndices = {7, 8};
  static constexpr float kContentWidth = 508.0f;
  static constexpr float kContentHeight = 958.0f;
  static constexpr float kContentHeightWithOrbs = 1181.0f;
  static constexpr float kScrollSeconds = 1.0f;

  void OnOpen(const ViewObject& init) override;
  // The back key: the shop tab closes.
  void OnClose() override;

  void BuyButtonClicked(int pid);
  void PiggyBankClicked();
  void OrbBankClicked();
  void FreeGemsButtonClicked() {}

  void UpdatePiggyBank(int value);
  void UpdateOrbBank(double value);
  // Leaves the discount state and shows the golden-wool cells' normal prices.
  void DiscountEnd();

  // The price text of the product a golden-wool cell asks for ("$ 6.99").
  static std::string CellPriceText(int pid);

  std::array<ShopProductModelRefs, kGoldenWoolCells> shopProducts;
  std::array<ShopProductModelRefs, kBiscuitCells> biscuitProducts;
  std::array<ShopProductModel, kGoldenWoolCells> productModels;
  engine::Handle<engine::ui::Text> headerText, marketText, freeGemsText, piggyBankText, piggyBankGoldenWool,
      piggyBankInfoText, orbBankText, orbBankValue, orbBankInfoText, orbBankHeadingText, mostPopularTagText,
      bestValueTagText, superCrateBiscuitsText, goldenBiscuitsHeaderText;
  engine::Handle<engine::ui::ScrollRect> marketItemsScroll;
  engine::Handle<engine::ui::RectTransform> scrollArea;
  engine::Handle<engine::GameObject> builderOrbsHeader, builderOrbsContainer, freeGemsButton;
  bool isDiscountAvailable = false;
  float scrollMovementDelay = 0.25f;
  int scrollmovementShownCount = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // Runs the list's opening scroll and the discount's countdown while the page shows.
  void Update() override;

 private:
  void SetGoldenWoolCells();
  void SetBiscuitCells();
  void ShowBuilderOrbs();
  void ScrollTo(float position);
  void DiscountTick();

  float scrollElapsed_ = -1.0f;   // since the opening scroll was asked for; negative: none
  float discountElapsed_ = -1.0f; // since the countdown's last tick; negative: none
  bool listening_ = false;
};
