#pragma once
// The monument view (View PrestigeMonumentView): the current and the next building, the
// spirit wool the next level still needs (counting what a prestige would give now), the two
// arrow fills and a prestige button. It is filled when it opens; its close button and the
// back key remove it.

#include <string>

#include "engine/objects/GameObject.h"
#include "engine/objects/Object.h"
#include "game/ui/BaseView.h"

namespace engine::ui {
class Button;
class Image;
class Slider;
class Text;
}  // namespace engine::ui

class PrestigeController;
class PrestigeMonumentController;

class PrestigeMonumentViewController : public BaseView {
 public:
  void OnOpen(const ViewObject& viewObject) override;
  void OnClose() override { OnPressCloseButton(); }

  void OnPressPrestigeButton();
  void OnPressArrowInfoButton();
  void HideInfoDialogue();
  void OnPressCloseButton();

  engine::Handle<engine::ui::Text> headerText;
  engine::Handle<engine::ui::Text> descText;
  engine::Handle<engine::ui::Text> btnDescText;
  engine::Handle<engine::ui::Text> btnSpiritWoolText;
  engine::Handle<engine::ui::Slider> spiritWoolRemainderSlider;
  engine::Handle<engine::ui::Image> cuurentBuildingImage;
  engine::Handle<engine::ui::Image> nextBuildingImage;
  engine::Handle<engine::GameObject> nextBuildingQMText;
  engine::Handle<engine::ui::Image> arrowPrimaryFillImage;
  engine::Handle<engine::ui::Image> arrowSecondaryFillImage;
  engine::Handle<engine::ui::Button> prestigeButton;
  engine::Handle<engine::GameObject> infoDailogue;
  engine::Handle<engine::Transform> infoContainer;
  engine::Handle<engine::ui::Text> infoText;

  std::string MonumentDescription;
  PrestigeController* prestigeController = nullptr;
  PrestigeMonumentController* prestigeMonumentController = nullptr;

 private:
  void Refresh();
};
