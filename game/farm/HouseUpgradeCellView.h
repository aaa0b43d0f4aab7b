#pragma once
// One row of a house's build-or-upgrade list: a level of "HOUSE UPGRADES" with its picture,
// capacity and price, and the button that buys it. A row buys its level directly, whatever
// lies between, at that level's price alone.

#include <memory>

#include "engine/objects/Component.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Object.h"
#include "game/core/HouseData.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

class CurrencyController;
class HouseIsoController;

class HouseUpgradeCellView : public engine::Component {
 public:
  // Fills the row of level data for house hIndex at list position index.
  void Create(std::shared_ptr<const HouseData> data, int hIndex, int index, bool isUpgradeView);
  // The buy button takes presses when the cash covers the price.
  void UpdateBtnStatus();
  // Buys the level when the cash covers the price (else nothing).
  void OnPressUpgradeBtn();
  bool Affordable() const;

  double upgradeCost = 0;  // fixed when the row is made
  engine::Handle<engine::ui::Text> houseCost;
  engine::Handle<engine::ui::Text> houseName;
  engine::Handle<engine::ui::Text> houseCapacity;
  engine::Handle<engine::ui::Text> btnText;
  engine::Handle<engine::ui::Image> houseImage;
  engine::Handle<engine::GameObject> rootObject;
  engine::Handle<engine::GameObject> bg;
  int houseIndex = 0;
  std::shared_ptr<const HouseData> houseData;
  engine::Handle<engine::ui::Button> costBtn;
  engine::Handle<engine::ui::Image> costBtnImage;
  engine::Handle<HouseIsoController> houseIsoController;
  engine::Handle<CurrencyController> currencyController;
};
