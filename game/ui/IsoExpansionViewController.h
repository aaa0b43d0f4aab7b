#pragma once
// The island's build view (View::BaseBuildingView): one row of level slots per building.
// Built slots show a check sign, the slot of the current level its price (coloured by
// whether the orbs held pay it) and a glow; tapping it shows its buy button. During the
// island tour only the statue's slot answers, and the view cannot be closed until the
// tour's purchase is made.

#include <array>
#include <vector>

#include "engine/core/Color.h"
#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/objects/Routine.h"
#include "game/ui/BaseView.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

class BaseExpansionController;
class IsoMapExpansionController;

// The eight arrays of one building's row, one entry per level slot.
struct IsoExpansionBuildingSlots {
  std::vector<engine::Handle<engine::GameObject>> CheckSigns;
  std::vector<engine::Handle<engine::ui::Text>> PricesTexts;
  std::vector<engine::Handle<engine::ui::Text>> BuyTexts;
  std::vector<engine::Handle<engine::ui::Text>> DialogPriceTexts;
  std::vector<engine::Handle<engine::GameObject>> GlowObjs;
  std::vector<engine::Handle<engine::ui::Button>> UpgradeButtons;
  std::vector<engine::Handle<engine::ui::Image>> IconImages;
  std::vector<engine::Handle<engine::GameObject>> BuyButton;

  std::size_t Slots() const { return UpgradeButtons.size(); }
};

// The arrays under their scene names (castleCheckSigns, balloonPricesTexts, ...).
#define ISO_EXPANSION_SLOT_NAMES(prefix)                                                 \
  std::vector<engine::Handle<engine::GameObject>>& prefix##CheckSigns = prefix.CheckSigns; \
  std::vector<engine::Handle<engine::ui::Text>>& prefix##PricesTexts = prefix.PricesTexts; \
  std::vector<engine::Handle<engine::ui::Text>>& prefix##BuyTexts = prefix.BuyTexts;       \
  std::vector<engine::Handle<engine::ui::Text>>& prefix##DialogPriceTexts = prefix.DialogPriceTexts; \
  std::vector<engine::Handle<engine::GameObject>>& prefix##GlowObjs = prefix.GlowObjs;     \
  std::vector<engine::Handle<engine::ui::Button>>& prefix##UpgradeButtons = prefix.UpgradeButtons; \
  std::vector<engine::Handle<engine::ui::Image>>& prefix##IconImages = prefix.IconImages;  \
  std::vector<engine::Handle<engine::GameObject>>& prefix##BuyButton = prefix.BuyButton;

class IsoExpansionViewRefs : public engine::Component {
 public:
  engine::Handle<engine::ui::Text> headingText;
  IsoExpansionBuildingSlots castle, balloon, nest, statue, temple;
  ISO_EXPANSION_SLOT_NAMES(castle)
  ISO_EXPANSION_SLOT_NAMES(balloon)
  ISO_EXPANSION_SLOT_NAMES(nest)
  ISO_EXPANSION_SLOT_NAMES(statue)
  ISO_EXPANSION_SLOT_NAMES(temple)

  // The row of a building type (1 castle, 2 temple, 3 balloon, 4 statue, 5 nest); null else.
  IsoExpansionBuildingSlots* ForType(int type);
};

#undef ISO_EXPANSION_SLOT_NAMES

class IsoExpansionViewController : public BaseView {
 public:
  static constexpr float kPriceTextDelay = 2.0f;
  static constexpr float kBuyButtonGrowSeconds = 0.1f;
  static inline const engine::Color kPriceGrey{0.55f, 0.55f, 0.55f, 1.0f};
  static inline const engine::Color kPriceRed{0.85f, 0.16f, 0.14f, 1.0f};

  void OnOpen(const ViewObject& viewObject) override;
  void OnClose() override { OnPressClose(); }
  // A level slot of the building of that type was tapped: its buy button shows.
  void BuildButtonClicked(int type);
  // Closes first (after the tour), then buys; the tour's purchase closes right after it.
  void BuyButtonClicked(int type);
  // Only after the tour: the view closes and the build button shows again.
  void OnPressClose();
  BaseExpansionController* GetBaseControllerByType(int type);

  // Recolours the price of each building's current slot.
  void RefreshPrices();

  engine::Handle<IsoExpansionViewRefs> refs;
  bool isClosed = false;
  float PriceTextdelay = kPriceTextDelay;
  engine::Color priceTextColor{52.0f / 255.0f, 39.0f / 255.0f, 144.0f / 255.0f, 1.0f};
  // Per type - 1: the upgrades of the row, its level and its next price, when the view opened.
  std::array<int, 5> totalUpgrades{};
  std::array<int, 5> currentLevels{};
  std::array<double, 5> currentUpgradeCosts{};

 protected:
  void OnDisable() override;

 private:
  void Init();
  void LoadRow(int type);
  void ColourPrice(int type);
  engine::Routine PriceRefresh();
  IsoMapExpansionController* Island() const;

  bool initialised_ = false;
};
