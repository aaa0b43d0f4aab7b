/*
 * Builds the paid-survey dialog as a template whose root carries a TapResearchViewController. The
 * builder loads the reward sprites, lays out the panel and hands its texts, pictures and buttons
 * to the controller's fields; it sets no wording itself. The dialog has two states in one place,
 * the offer with its two buttons and the collect button, and it is built showing the offer.
 */
#include "game/scenes/SurveyScene.h"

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
#include "game/ui/NotificationViewType.h"
#include "game/ui/TapResearchViewController.h"

namespace survey_scene {

namespace {

using namespace ui_build;
using engine::Color;
using engine::GameObject;
using engine::Transform;
using glm::vec2;

const Color kSurveyBand(0.27f, 0.56f, 0.86f, 1.0f);

void BuildSurveyView(GameObject& root) {
  auto* view = root.AddComponent<TapResearchViewController>();
  // The sprites are looked up as the dialog is built, which is why RegisterSurveyViews calls
  // UseGameSprites before it registers the template.
  view->moneyImages.push_back(engine::ui::Sprites::Find(icons_scene::kCash));
  view->goldenWoolImages.push_back(engine::ui::Sprites::Find(icons_scene::kGoldenWool));
  view->dollarIcon = engine::ui::Sprites::Find(icons_scene::kCash);
  view->goldenWoolIcon = engine::ui::Sprites::Find(icons_scene::kGoldenWool);

  const vec2 size{600, 560};
  Transform* p = MakePanel(root, size)->transform();
  view->headerText = TitleBand(p, size, kSurveyBand);
  view->rewardImage = FittedPicture("Reward", p, {0, 120}, {170, 170}, icons_scene::kCash);
  view->pileOfCashText = Label("Pile", p, {0, 20}, {480, 40}, 26, kInk);

  GameObject* amount = Element("Amount", p, {0, -35}, {300, 56});
  view->rewardIcon = FittedPicture("Icon", amount->transform(), {-90, 0}, {48, 48}, icons_scene::kCash);
  view->rewardAmountText = Label("Value", amount->transform(), {30, 0}, {200, 52}, 36, kInk, true);

  GameObject* offer = Element("Offer", p, {0, -150}, {560, 200});
  view->watchVideoText = Label("Caption", offer->transform(), {0, 55}, {520, 40}, 24, kInk);
  MadeButton no = MakeButton("SurveyNoThanksButton", offer->transform(), {-135, -40}, {240, 80}, kRed);
  no.button->onClick.Subscribe(view, &TapResearchViewController::OnPressCancel);
  view->noBtnText = no.label;
  MadeButton survey = MakeButton("SurveyButton", offer->transform(), {135, -40}, {240, 80}, kGreen);
  survey.button->onClick.Subscribe(view, &TapResearchViewController::OnPressTapResearchSurvey);
  view->watchBtnText = survey.label;
  // The whole offer group is listed as one object to hide for the collect state. Its buttons lie
  // at -150 - 40 = -190 in the panel, the same height as the collect button, so the two states
  // would overlap if shown together.
  view->nonCollectObjs.emplace_back(offer);

  MadeButton collect = MakeButton("SurveyCollectButton", p, {0, -190}, {280, 84}, kGreen);
  collect.button->onClick.Subscribe(view, &TapResearchViewController::OnPressCollectBtn);
  view->collectBtnText = collect.label;
  view->collectBtn = collect.button->gameObject();
  collect.button->gameObject()->SetActive(false);
  AddClickSounds(root);
}

}  // namespace

void RegisterSurveyViews() {
  UseGameSprites();
  // The path ends in the enum value's own name, so it follows NotificationViewTypeName instead of
  // repeating the name as a literal.
  engine::Templates::Register(
      "NotificationViews/" + std::string(NotificationViewTypeName(NotificationViewType::TapResearchSurveyView)),
      BuildSurveyView);
}

}  // namespace survey_scene
