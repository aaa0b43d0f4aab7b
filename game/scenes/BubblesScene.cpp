/*
 * Builds the HUD's notification column from code and registers the bubble it shows.
 * BuildBubbleColumn gives the controller the template's path instead of a finished bubble, so that
 * path must be registered before the controller makes its first one. The sprites are made known
 * before anything else because the icons are looked up by path while the column is being built.
 */
#include "game/scenes/BubblesScene.h"

#include <memory>
#include <string>

#include "engine/objects/GameObject.h"
#include "engine/objects/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprites.h"
#include "game/scenes/UiBuild.h"
#include "game/ui/NotificationItemViewController.h"
#include "game/ui/NotificationRefs.h"
#include "game/ui/NotificationViewController.h"

namespace bubbles_scene {

namespace {

using engine::GameObject;

// Presses land on the background child, and the subscription carries them to the item on the root,
// which also receives pointers to the parts it works with.
void BuildBubble(GameObject& root) {
  auto* item = root.AddComponent<NotificationItemViewController>();
  GameObject* bg = ui_build::Element("Background", root.transform(), {0.0f, 0.0f}, {kBubbleSize, kBubbleSize});
  auto* bgImage = bg->AddComponent<engine::ui::Image>();
  bgImage->SetSprite(kBubbleBackgroundSprite);
  auto* button = bg->AddComponent<engine::ui::Button>();
  button->SetTargetGraphic(bgImage);
  button->onClick.Subscribe(item, &NotificationItemViewController::OnPress);
  GameObject* icon = ui_build::Element("Icon", bg->transform(), {0.0f, 0.0f}, {kIconSize, kIconSize});
  auto* iconImage = icon->AddComponent<engine::ui::Image>();
  // The icon covers the middle 40 of the bubble's 58 units; without raycasts it leaves presses
  // there to the button's background.
  iconImage->raycastTarget = false;
  iconImage->preserveAspect = true;
  item->bgImage = bgImage;
  item->iconImage = iconImage;
  item->button = button;
}

}  // namespace

void RegisterBubbleTemplate() {
  // A template already registered under this path is kept, so repeated calls change nothing.
  if (!engine::Templates::Exists(kBubbleTemplate)) engine::Templates::Register(kBubbleTemplate, BuildBubble);
}

NotificationViewController* BuildBubbleColumn(engine::Transform* hudRoot) {
  ui_build::UseGameSprites();
  RegisterBubbleTemplate();
  GameObject* column = GameObject::Create("NotificationColumn", hudRoot, std::make_unique<engine::ui::RectTransform>());
  // A point at the HUD's top-right corner: the slots hang below it.
  auto* rect = static_cast<engine::ui::RectTransform*>(column->transform());
  rect->SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
  rect->SetPivot({1.0f, 1.0f});
  // With no size the column is only that corner: the first slot at (-45, -118) lies 45 units left
  // of it and 118 below.
  rect->SetSizeDelta({0.0f, 0.0f});
  rect->SetAnchoredPosition({0.0f, 0.0f});

  auto* refs = column->AddComponent<NotificationRefs>();
  // Each entry pairs a name with a pointer to member, so a field named X takes the sprite
  // "Notifications/X"; a new field needs a picture of exactly its name.
  for (const NotificationRefs::Field& field : NotificationRefs::Fields())
    refs->*field.member = engine::ui::Sprites::Find(kIconFolder + std::string(field.name));

  auto* controller = column->AddComponent<NotificationViewController>();
  controller->notificationRefs = refs;
  controller->notificationItemTemplate = kBubbleTemplate;
  controller->itemSize = kItemSize;
  controller->firstItemPos = {kFirstSlotX, kFirstSlotY, 0.0f};
  // Derived from the controller's own constant, so the two limits change together.
  controller->maxNotifcations = NotificationViewController::kMaxShownBeforeAdding + 1;
  return controller;
}

}  // namespace bubbles_scene
