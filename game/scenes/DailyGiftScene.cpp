/*
 * Builds the daily gift's panel from code and registers the builder under a path that ends in its
 * view type's name. The builder makes the panel's parts and stores their pointers in the
 * DailyRewardViewController on the root, which also receives the press of the collect button.
 * Sprites are made known at registration, since the builder finds its pictures by path.
 */
#include "game/scenes/DailyGiftScene.h"

#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Color.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/Text.h"
#include "game/scenes/IconsScene.h"
#include "game/scenes/UiBuild.h"
#include "game/ui/DailyRewardViewController.h"
#include "game/ui/NotificationViewType.h"

namespace daily_gift_scene {

namespace {

using namespace ui_build;
using engine::Color;
using engine::GameObject;
using engine::Transform;
using glm::vec2;

const Color kGiftBand(0.86f, 0.42f, 0.56f, 1.0f);
const Color kTimerBack(0.93f, 0.88f, 0.78f, 1.0f);

void BuildDailyBonusView(GameObject& root) {
  auto* view = root.AddComponent<DailyRewardViewController>();
  // Pictures count from 1 but the list from 0, so giftImages[0] holds "DailyGift/Gift1" and
  // giftImages[4] holds "DailyGift/Gift5".
  for (int i = 1; i <= kGiftSpriteCount; ++i) view->giftImages.push_back(engine::ui::Sprites::Find(GiftSprite(i)));
  const vec2 size{600, 560};
  Transform* p = MakePanel(root, size)->transform();
  view->headerText = TitleBand(p, size, kGiftBand);
  // Gift 1 is only the starting picture; the view keeps the image so that another from giftImages
  // can take its place.
  view->giftImage = FittedPicture("Gift", p, {0, 110}, {180, 180}, GiftSprite(1));

  GameObject* amount = Element("Amount", p, {0, -10}, {260, 56});
  FittedPicture("Icon", amount->transform(), {-70, 0}, {48, 48}, icons_scene::kGoldenWool);
  view->rewardAmountText = Label("Value", amount->transform(), {30, 0}, {160, 52}, 36, kInk, true);

  GameObject* next = Element("NextGift", p, {0, -85}, {420, 52});
  // The strip is a backing for the caption and the timer and takes no presses.
  SlicedImage(next, "Views/Panel", kTimerBack)->raycastTarget = false;
  view->nextGiftText = Label("Caption", next->transform(), {-80, 0}, {220, 44}, 22, kInk);
  view->timerText = Label("Timer", next->transform(), {110, 0}, {160, 44}, 24, kInk, true);

  MadeButton collect = MakeButton("DailyGiftCollectButton", p, {0, -190}, {280, 84}, kGreen);
  collect.button->onClick.Subscribe(view, &DailyRewardViewController::ClaimReward);
  view->collectText = collect.label;
  // Comes last, when the collect button is already under the root.
  AddClickSounds(root);
}

}  // namespace

// The index counts from 1 and is not checked; pictures are expected up to kGiftSpriteCount.
std::string GiftSprite(int index) { return "DailyGift/Gift" + std::to_string(index); }

void RegisterDailyGiftViews() {
  UseGameSprites();
  // The name comes from the enum value, so renaming the view type there moves the template's path
  // with it.
  engine::Templates::Register("NotificationViews/" + std::string(NotificationViewTypeName(NotificationViewType::DailyBonusView)),
                              BuildDailyBonusView);
}

}  // namespace daily_gift_scene
