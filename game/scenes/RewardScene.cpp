#include "game/scenes/RewardScene.h"

#include "engine/objects/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/scenes/IconsScene.h"
#include "game/scenes/UiBuild.h"
#include "game/ui/RewardViewController.h"

namespace reward_scene {

using engine::GameObject;
using ui_build::Element;

RewardViewController* BuildRewardLayer(engine::Transform* hudRoot) {
  ui_build::UseGameSprites();
  GameObject* layer = ui_build::Fill("RewardLayer", hudRoot);

  // The icon pool's template: parked, hidden; its copies fly.
  GameObject* templateObject = Element("GoldenWool", layer->transform(), {0.0f, 0.0f}, {56.0f, 56.0f});
  auto* templateImage = templateObject->AddComponent<engine::ui::Image>();
  templateImage->SetSprite(icons_scene::kGoldenWool);
  templateImage->preserveAspect = true;
  templateImage->raycastTarget = false;
  templateObject->SetActive(false);

  // The floating label of the birds' gifts: an icon with the amount beside it.
  GameObject* label = Element("RewardLabel", layer->transform(), {0.0f, 0.0f}, {220.0f, 56.0f});
  GameObject* labelIcon = Element("Icon", label->transform(), {-70.0f, 0.0f}, {48.0f, 48.0f});
  auto* iconImage = labelIcon->AddComponent<engine::ui::Image>();
  iconImage->SetSprite(icons_scene::kCash);
  iconImage->preserveAspect = true;
  iconImage->raycastTarget = false;
  engine::ui::Text* amount =
      ui_build::Label("Text", label->transform(), {30.0f, 0.0f}, {150.0f, 48.0f}, 30, engine::Color::White(), true);
  amount->alignment = engine::TextAnchor::MiddleLeft;

  // Where the tutorial's cash starts and gathers: over the tutorial truck and the depot as
  // the launch camera frames them.
  GameObject* vehicle = Element("TutorialVehicle", layer->transform(), {-200.0f, -120.0f}, {10.0f, 10.0f});
  GameObject* depot = Element("TutorialShippingDepot", layer->transform(), {120.0f, -40.0f}, {10.0f, 10.0f});

  auto* controller = layer->AddComponent<RewardViewController>();
  controller->container = label;
  controller->icon = iconImage;
  controller->text = amount;
  controller->goldenWool = templateImage;
  controller->tutorialVehicle = vehicle->transform();
  controller->tutorialShippingDepot = depot->transform();
  return controller;
}

}  // namespace reward_scene
