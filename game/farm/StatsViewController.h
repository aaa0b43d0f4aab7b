/*
 * Keeps the text handles, unit strings and controller pointers that the page's figures are built
 * from. The pointers start null and are set in OnOpen, so LoadUI has nothing to write before the
 * first opening. The refresh loop is tied to OnEnable and OnDisable rather than to opening and
 * closing.
 */
#pragma once
// The stats page of the HUD's Menu tab (HudView::StatsNewView): the farm's running figures,
// refreshed every second while shown.

#include <string>

#include "engine/objects/Object.h"
#include "engine/objects/Routine.h"
#include "game/ui/BaseView.h"

namespace engine::ui {
class Text;
}

class CurrencyController;
class HouseIsoController;
class LevelProgressionController;

class StatsViewController : public BaseView {
 public:
  void OnOpen(const ViewObject& initObj) override;
  // Closing takes the same path as the cross: it opens the Menu tab again instead of hiding this
  // view itself.
  void OnClose() override { OnPressCrossBtn(); }
  void LoadUI();
  // Back to the main menu of the Menu tab.
  void OnPressCrossBtn();

  // --- Scene references ----------------------------------------------------------------
  engine::Handle<engine::ui::Text> farmValue, farmPopulation, woolValue, spiritWoolValue, woolSackProductionRate,
      internalHatcheryRate, woolSackProducedValue, lifetimeEarningValue, prestigeEarningValue;
  engine::Handle<engine::ui::Text> headerText, FarmValueText, FarmPopulationText, WoolText, SpiritWoolText,
      WoolSackProductionRateText, InternalCloningRateText, WoolSackProducedText, LifeTimeEarningText,
      prestigeEarningsText;

  // --- State ---------------------------------------------------------------------------
  HouseIsoController* houseIsoController = nullptr;
  // Plain pointers, not owned and not checked for destruction; they are looked up again at each
  // opening.
  CurrencyController* currencyController = nullptr;
  LevelProgressionController* levelProgressionController = nullptr;
  std::string woolSackProductionRateUnit;
  std::string internalHatcheryRateUnit;

  static constexpr float kRefreshSeconds = 1.0f;
  static constexpr int kMenuTab = 3;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine LoadUIAfterInterval(float seconds);
  void StopRefresh();

  // Empty while no refresh loop is held.
  engine::RoutineHandle refresh_;
};
