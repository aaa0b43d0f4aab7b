#pragma once
// The prestige screen (the HUD view PrestigeNewView): its texts, the progress slider towards
// the next spirit wool, the prestige button and the panel shown while prestige is not yet
// available. Opening it fills it through the PrestigeController; the back key closes the
// tab panel.

#include "engine/objects/GameObject.h"
#include "engine/objects/Object.h"
#include "game/ui/BaseView.h"

namespace engine::ui {
class Button;
class Slider;
class Text;
}  // namespace engine::ui

class PrestigeRefs : public BaseView {
 public:
  void OnOpen(const ViewObject& viewObject) override;
  void OnClose() override;

  engine::Handle<engine::ui::Text> spiritWool;       // to gain
  engine::Handle<engine::ui::Text> totalSpiritWool;  // held
  engine::Handle<engine::ui::Text> earningBonus;
  engine::Handle<engine::ui::Slider> slider;
  engine::Handle<engine::ui::Button> prestigeBtn;
  engine::Handle<engine::GameObject> prestigeBtnObject;
  engine::Handle<engine::ui::Text> prestigeNotAvailable;
  engine::Handle<engine::GameObject> prestigeNotAvailableObject;
  engine::Handle<engine::ui::Text> headerText;
  engine::Handle<engine::ui::Text> descText;
  engine::Handle<engine::ui::Text> currentSpiritWoolText;
  engine::Handle<engine::ui::Text> earningsBonusText;
  engine::Handle<engine::ui::Text> prestigeAndCollectText;
  // The development build's buttons that add spirit wool; none in a release build.
  engine::Handle<engine::GameObject> addButtons;
};
